// The fight's feedback canvas at its busiest: the minimap with 40 markers around the player (30 shown,
// some beyond its range), the hit marker showing and the damage edge lit on all four sides by 12
// hurts. Microseconds per UI frame (layout and draw list), against the same canvas with three plain
// images in their places (the ratio). A 60 fps frame has 16,667 us.
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/feedback/damage_edge.h"
#include "game/feedback/hit_marker.h"
#include "kits/minimap/map_marker.h"
#include "kits/minimap/minimap.h"

#include "bench/ratio.h"

#include <cmath>

namespace {

using namespace quarn;

// Equal anchors pin the element to one point of its parent; anchors from {0, 0} to {1, 1} with a
// zero size, as the damage edge has, span the whole parent.
GameObject& element(World& world, Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 at, glm::vec2 size) {
    GameObject& o = world.createObject("Element", &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return o;
}

struct FeedbackFrame {
    World world;
    // The world comes first because both references below it point to things it owns.
    UiSystem& ui = world.addService<UiSystem>(world);
    GameObject& canvas = world.createObject("FeedbackCanvas");

    explicit FeedbackFrame(bool feedback) {
        canvas.addComponent<Canvas>();
        Transform& root = canvas.transform();
        GameObject& edgeObject = element(world, root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        GameObject& mapObject = element(world, root, {0, 1}, {0, 1}, {104, -266}, {160, 160});
        GameObject& markObject = element(world, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
        // The baseline puts plain images on the same three rectangles and stops there: no player,
        // no markers and no world frame.
        if (!feedback) {
            for (GameObject* o : {&edgeObject, &mapObject, &markObject}) o->addComponent<Image>();
            return;
        }
        GameObject& player = world.createObject("Player");
        auto& map = mapObject.addComponent<minimap::Minimap>();
        map.target = &player.transform();
        for (int i = 0; i < 40; ++i) {
            GameObject& o = world.createObject("Mark");
            // The markers spiral outwards, 2 further each time: marker 0 is 5 away, marker 10 is
            // 25 away and marker 39 is 83 away.
            const float angle = float(i) * 0.7f, distance = 5.0f + float(i) * 2;
            o.transform().setPosition({distance * std::sin(angle), 0, distance * std::cos(angle)});
            auto& marker = o.addComponent<minimap::MapMarker>();
            marker.kind = i % 8 == 0 ? minimap::MarkerKind::Objective : minimap::MarkerKind::Enemy;
            // Hides every fourth marker, 10 of the 40. Objectives sit at multiples of 8, so all 5
            // stay shown, beside 25 enemies.
            marker.shown = i % 4 != 3;
        }
        markObject.addComponent<game::HitMarker>().show({nullptr, true, false, 20});
        auto& edge = edgeObject.addComponent<game::DamageEdge>();
        for (int i = 0; i < 12; ++i) {
            // Twelve steps of 0.52 radians make 6.24, almost a full turn, so the hurts come from
            // all round the player. Hurt 3, at 1.56 radians, lies at about (10, 0, 0.1).
            const float angle = float(i) * 0.52f;
            edge.hurt({&player.transform(), 5, true, {10 * std::sin(angle), 0, 10 * std::cos(angle)}, false});
        }
        // Lets the components take in their new state once. The world is not stepped again, so its
        // clock stands still and the marker and the edge keep that state while the UI is timed.
        world.frame(1.0 / 60);
    }
};

void run(benchmark::State& state, bool feedback) {
    FeedbackFrame frame(feedback);
    // An untimed first render keeps one-time costs, such as growing the vertex buffer, out of the
    // figure.
    frame.ui.render();
    for (auto _ : state) {
        frame.ui.render();
        benchmark::DoNotOptimize(frame.ui.drawList().vertices.data());
    }
    // Reports the size of the last draw list, which shows how much geometry lies behind each time.
    state.counters["vertices"] = double(frame.ui.drawList().vertices.size());
}

void BM_FeedbackCanvasFrame(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_FeedbackCanvasFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainImagesFrame(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_PlainImagesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The goal of 100 us is about 0.6% of a 60 fps frame.
    return quarn::bench::runWithRatios(
        argc, argv, {{"busy feedback canvas against three plain images", "BM_FeedbackCanvasFrame", "BM_PlainImagesFrame"}},
        {{"busy feedback canvas UI frame", "BM_FeedbackCanvasFrame", 100, "us"}});
}
