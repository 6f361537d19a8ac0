// The maps over an island-sized ground: 760 m of hills with a shore, roads, 300 trees and 120
// buildings. The ground's picture is painted once when the island comes to life (milliseconds, against
// a ceiling); after that the minimap's UI frame with the picture, the zone, the next circle and the
// way into it, and the full map's, each against a ceiling far below a 60 fps frame's 16,667 us (the
// same minimap over no ground is shown beside them).
#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/water.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kits/minimap/map_grounds.h"
#include "kits/minimap/map_zone.h"
#include "kits/minimap/minimap.h"

#include "bench/ratio.h"

#include <cmath>

namespace {

using namespace quarn;

// Builds a fixed island world and times two separate jobs on it: painting the ground picture and
// rendering the UI that shows it. MapFrame puts a minimap panel in a world, with or without the
// island behind it, and runFrames renders that UI repeatedly. The painting benchmark uses the bare
// island with no UI. The main function hands the benchmark names to the shared runner, which
// compares the measured times with their ceilings.
constexpr float kIsland = 760;

// Uses no random source of its own: the seed is fixed and positions follow from the index, so runs
// are comparable. Everything hangs under the returned root, which is what the painter is given.
GameObject& island(World& world) {
    GameObject& root = world.createObject("Island");
    auto& ground = world.createObject("Ground", &root.transform()).addComponent<Terrain>();
    ground.shape.size = {kIsland, kIsland};
    ground.shape.cellSize = 5;
    ground.shape.hillHeight = 30;
    ground.shape.shoreWidth = 90;
    ground.shape.roads.push_back({{{-200, -150}, {0, 0}, {180, 160}}, 6, 5});
    ground.shape.roads.push_back({{{-180, 170}, {0, 0}, {200, -140}}, 6, 5});
    ground.seed = 24;
    // Shape, roads and seed are set before this rebuild, and the loop below reads heights only
    // after it.
    ground.rebuild();
    world.createObject("Sea", &root.transform()).addComponent<Water>().size = {2400, 2400};
    for (int i = 0; i < 420; ++i) {
        // The angle is in radians and advances by a fixed step, while the radius cycles every 97
        // objects between 20 and 240.8 m. For i = 100 the remainder is 3, so r = 26.9 and a =
        // 239.9.
        const float a = float(i) * 2.399f, r = 20 + float(i % 97) * 2.3f;
        const glm::vec2 at{r * std::sin(a), r * std::cos(a)};
        GameObject& o = world.createObject(i < 300 ? "Tree" : "House", &root.transform());
        o.transform().setPosition({at.x, ground.heightAt(at.x, at.y), at.y});
        o.addComponent<ModelRenderer>().model = i < 300 ? "tree" : "house";
        if (i < 300) {
            auto& trunk = o.addComponent<CapsuleCollider>();
            trunk.radius = 0.35f, trunk.height = 6, trunk.center = {0, 3, 0};
        } else {
            // A house gets two thin boxes crossing at its centre, not four outer walls. Each is 3
            // m high and centred at 1.5, so it stands on the object's origin.
            for (glm::vec3 wall : {glm::vec3(8, 3, 0.3f), glm::vec3(0.3f, 3, 6)}) {
                auto& box = o.addComponent<BoxCollider>();
                box.size = wall, box.center = {0, 1.5f, 0};
            }
        }
    }
    return root;
}

struct MapFrame {
    World world;
    // The world must stay declared above these members, because their initialisers use it and they
    // refer to objects inside it.
    UiSystem& ui = world.addService<UiSystem>(world);
    GameObject& player = world.createObject("Player");
    minimap::Minimap* map = nullptr;

    // Without ground the constructor stops early, so that case also has no zone and steps no world
    // frame.
    explicit MapFrame(bool ground) {
        GameObject& canvas = world.createObject("FeedbackCanvas");
        canvas.addComponent<Canvas>();
        GameObject& panel = world.createObject("Minimap", &canvas.transform());
        auto& rt = panel.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
        rt.anchoredPosition = {24, -186};
        rt.sizeDelta = {160, 160};
        map = &panel.addComponent<minimap::Minimap>();
        map->target = &player.transform();
        player.transform().setPosition({150, 5, 150});  // outside the next circle: the way shows
        if (!ground) return;
        minimap::MapGrounds::of(world).paint(island(world));
        GameObject& zone = world.createObject("Zone");
        zone.transform().setLocalScale({820, 70, 820});
        minimap::MapZone::of(world).show(zone.transform(), 280);
        world.frame(1.0 / 60);
    }
};

void runFrames(benchmark::State& state, bool ground, bool open) {
    MapFrame frame(ground);
    if (open) frame.map->ToggleFullMap();
    // One render before the loop keeps first-use work out of the timing. The loop then renders an
    // unchanging scene, since the world is not stepped.
    frame.ui.render();
    for (auto _ : state) {
        frame.ui.render();
        benchmark::DoNotOptimize(frame.ui.drawList().vertices.data());
    }
    state.counters["vertices"] = double(frame.ui.drawList().vertices.size());
}

void BM_MinimapOverTheIsland(benchmark::State& state) { runFrames(state, true, false); }
BENCHMARK(BM_MinimapOverTheIsland)->Unit(benchmark::kMicrosecond);

void BM_MinimapOverNothing(benchmark::State& state) { runFrames(state, false, false); }
BENCHMARK(BM_MinimapOverNothing)->Unit(benchmark::kMicrosecond);

void BM_FullMapOfTheIsland(benchmark::State& state) { runFrames(state, true, true); }
BENCHMARK(BM_FullMapOfTheIsland)->Unit(benchmark::kMicrosecond);

void BM_PaintTheIslandsGround(benchmark::State& state) {
    World world;
    GameObject& root = island(world);
    for (auto _ : state) benchmark::DoNotOptimize(minimap::MapGrounds::of(world).paint(root).texture.get());
}
// The count is fixed at three, and the reported time is the average per paint.
BENCHMARK(BM_PaintTheIslandsGround)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Names must match the benchmark functions, or their line is silently skipped. Limits are compared
// in the unit each benchmark reports, so "us" and "ms" must agree with the registrations above.
// The ratio has no goal and is only printed; a missed ceiling prints MISSED but leaves the exit
// code at 0.
int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(
        argc, argv, {{"minimap over the island against over nothing", "BM_MinimapOverTheIsland", "BM_MinimapOverNothing"}},
        {{"minimap over the island, UI frame", "BM_MinimapOverTheIsland", 50, "us"},
         {"full map of the island, UI frame", "BM_FullMapOfTheIsland", 100, "us"},
         {"painting the island's ground, once per match", "BM_PaintTheIslandsGround", 400, "ms"}});
}
