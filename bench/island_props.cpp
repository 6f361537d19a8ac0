// An island of props: 100 fighters (80 soldiers, 20 dogs) patrolling and fighting on a 600 m island
// among still props (boxes with colliders), drawn at 640 x 360 by the software renderer on 2
// threads. Both islands have the same 1,000 props around the player; the larger one has 9,000 more
// beyond the fog, over the rest of the island. Its frame against the smaller one's shows whether the
// island costs what is near the player (the renderer's grid, the physics broadphase) or what exists.
#include "bench/drawn_frames.h"
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/mission/npc_attack_setup.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/damage_info.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/npc/npc_manager.h"

#include <cstdlib>
#include <memory>
#include <random>

namespace {

using namespace quarn;

constexpr glm::ivec2 kScreen{640, 360};
constexpr float kIsland = 600, kPropArea = 560;
constexpr float kNearArea = 300;  // the props around the player: the square of this side about the centre
constexpr float kFarFrom = 170;   // the others lie farther than this from the player, beyond the fog's end
constexpr int kNearProps = 1000;
constexpr int kFighters = 100, kDogs = 20;
constexpr double kFrame = 1.0 / 60;
constexpr int kMiddleQuality = 1;

// A player who cannot die, so the fight goes on for as long as the benchmark runs.
struct Unhurt : Component, shooter::DamageReceiver {
    void ApplyDamage(const shooter::DamageInfo&) override {}
};

struct Island {
    World world{5};
    Window* window = nullptr;
    Renderer* renderer = nullptr;

    explicit Island(int farProps) {
        world.log().setMinimumLevel(LogLevel::Error);
        window = bench::offscreenWindowOrSkip(world, kScreen);
        if (!window) return;
        renderer = &world.addService<Renderer>(world, RenderBackend::OpenGL, kScreen);
        renderer->setQualityLevel(kMiddleQuality);
        world.addService<PhysicsWorld>(world);
        auto& nav = world.addService<NavMesh>(world);
        look();
        ground();
        nav.build();  // on the bare ground: the props come after, as still scenery
        world.createObject(std::string(shooter::NpcManager::kObjectName)).addComponent<shooter::NpcManager>();
        scatterProps(farProps);
        player();
        fighters(nav);
        for (int f = 0; f < 120; ++f) world.frame(kFrame);  // past the first thoughts and path requests
    }

    void look() {
        auto& settings = world.createObject("Look").addComponent<RenderSettings>();
        settings.fog = true;
        settings.fogStartDistance = 40;
        settings.fogEndDistance = 160;
        world.createObject("Sun").addComponent<DirectionalLight>().transform().setEulerAngles({50, 30, 0});
    }
    void ground() {
        GameObject& o = world.createObject("Ground");
        o.transform().setPosition({0, -0.5f, 0});
        o.transform().setLocalScale({kIsland, 1, kIsland});
        o.transform().setStatic(true);
        o.addComponent<BoxCollider>();
        o.addComponent<MeshRenderer>().color = {0.35f, 0.55f, 0.3f, 1};
    }
    void scatterProps(int farProps) {
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> near(-kNearArea / 2, kNearArea / 2), anywhere(-kPropArea / 2, kPropArea / 2);
        GameObject& props = world.createObject("Props");
        props.transform().setStatic(true);
        for (int i = 0; i < kNearProps; ++i) prop(props, {near(rng), near(rng)}, rng);
        for (int placed = 0; placed < farProps;) {
            const glm::vec2 at(anywhere(rng), anywhere(rng));
            if (glm::length(at) < kFarFrom) continue;
            prop(props, at, rng);
            ++placed;
        }
    }
    void prop(GameObject& props, glm::vec2 at, std::mt19937& rng) {
        std::uniform_real_distribution<float> size(0.6f, 3);
        GameObject& o = world.createObject("Prop", &props.transform(), false);
        const glm::vec3 extent(size(rng), size(rng), size(rng));
        o.transform().setPosition({at.x, extent.y / 2, at.y});
        o.transform().setLocalScale(extent);
        o.transform().setStatic(true);
        o.addComponent<BoxCollider>();
        o.addComponent<MeshRenderer>().color = {0.55f, 0.45f, 0.3f, 1};
        o.setActive(true);
    }
    void player() {
        GameObject& body = world.createObject("Player", nullptr, false);
        body.tag = std::string(shooter::tags::Player);
        body.layer = shooter::layers::PlayerBody;
        auto& capsule = body.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f, capsule.height = 1.8f, capsule.center = {0, 0.9f, 0};
        body.addComponent<Unhurt>();
        body.setActive(true);
        GameObject& eye = world.createObject("Main Camera", nullptr, false);
        eye.tag = "MainCamera";
        eye.addComponent<Camera>();
        eye.addComponent<shooter::CameraControl>().player = &body;
        eye.setActive(true);
    }
    void fighters(NavMesh& nav) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-kPropArea / 2, kPropArea / 2);
        const auto spot = [&] {
            for (;;)
                if (auto p = nav.samplePosition({at(rng), 0, at(rng)}, 2)) return *p;
        };
        for (int i = 0; i < kFighters; ++i) {
            const auto type = i < kDogs ? shooter::EnemyType::Dog : shooter::EnemyType::Soldier;
            GameObject& npc = shooter::buildNpc(world, type, spot());
            auto* brain = npc.getComponent<shooter::NpcBrain>();
            for (int w = 0; w < 4; ++w) {
                GameObject& waypoint = world.createObject("waypoint");
                waypoint.transform().setPosition(spot());
                brain->waypoints.emplace_back(&waypoint.transform());
            }
            game::armNpc(npc, type);
            npc.setActive(true);
        }
    }
};

void islandFrames(benchmark::State& state, int farProps) {
    Island island(farProps);
    if (!island.window) {
        state.SkipWithError("no OpenGL context on this machine");
        return;
    }
    int drawn = 0;
    for (auto _ : state) {
        island.world.frame(kFrame);
        island.window->swapBuffers();
        island.renderer->waitForGpu();
        drawn = island.renderer->lastFrameStats().instances;
    }
    state.counters["meshes drawn"] = drawn;
}

void BM_IslandWith1000Props(benchmark::State& state) { islandFrames(state, 0); }
void BM_IslandWith10000Props(benchmark::State& state) { islandFrames(state, 10000 - kNearProps); }
BENCHMARK(BM_IslandWith1000Props)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_IslandWith10000Props)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);  // the phone-sized budget: Mesa's software renderer on 2 threads
    return quarn::bench::runWithRatios(
        argc, argv,
        {{"island frame with 10,000 props against 1,000 (100 fighters, 600 m island)", "BM_IslandWith10000Props",
          "BM_IslandWith1000Props", 1.3}});
}
