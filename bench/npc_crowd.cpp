// 100 characters (80 soldiers, 20 dogs) patrolling, hearing, looking, chasing and firing at a player in
// a 200 x 200 arena with 200 obstacles, one simulation frame at a time. Their brains and navigation
// agents cost the frame with them minus the same frame with their bodies standing still (goal: at
// most 1 ms); their sight rays are counted per frame and timed apart by replaying them. In the fight
// the same 100 are fighters who also hunt each other: brains writing their records, weapons firing
// through them, agents, and every hit handed to a receiver (no one dies, so the fight stays whole);
// its cost is measured the same way, against the same goal.
#include "bench/obstacle_map.h"
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/mission/npc_attack.h"
#include "game/mission/npc_attack_setup.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/damage/damage_info.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/npc/sight_budget.h"

#include <cstdio>
#include <memory>
#include <random>

namespace {

using namespace quarn;

constexpr int kCharacters = 100;
constexpr int kDogs = 20;
constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetMs = 1.0;

double raysPerFrame = 0;  // seen in the last crowd run, for the summary
double hurtPerFrame = 0;  // hit points dealt per frame in the last fight run

enum class Mode { StandingStill, Hunting, Fighting };
constexpr float kUnending = 1e6f;  // hit points no benchmark wears down (and fine enough to count each hit)

// A player who cannot die, so the fight goes on for as long as the benchmark runs.
struct Unhurt : Component, shooter::DamageReceiver {
    void ApplyDamage(const shooter::DamageInfo&) override {}
};

struct Arena {
    World world{11};
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    NavMesh& nav = world.addService<NavMesh>(world);
    std::vector<shooter::SightRay> rays;
    std::int64_t frames = 0;

    explicit Arena(Mode mode) {
        const bool thinking = mode != Mode::StandingStill;
        bench::buildObstacleMap(world);
        nav.build();
        world.createObject(std::string(shooter::NpcManager::kObjectName)).addComponent<shooter::NpcManager>();
        placePlayer();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-90, 90);
        const auto spot = [&] {
            for (;;)
                if (auto p = nav.samplePosition({at(rng), 0, at(rng)}, 1)) return *p;
        };
        for (int i = 0; i < kCharacters; ++i) {
            const auto type = i < kDogs ? shooter::EnemyType::Dog : shooter::EnemyType::Soldier;
            GameObject& npc = shooter::buildNpc(world, type, spot());
            npc.transform().setEulerAngles({0, 36.0f * i, 0});
            auto* brain = npc.getComponent<shooter::NpcBrain>();
            for (int w = 0; w < 4; ++w) {
                GameObject& waypoint = world.createObject("waypoint");
                waypoint.transform().setPosition(spot());
                brain->waypoints.emplace_back(&waypoint.transform());
            }
            game::armNpc(npc, type);
            if (mode == Mode::Fighting) {
                brain->fightsBots = true;
                npc.getComponent<shooter::CharacterDamage>()->hitPoints = kUnending;
            }
            if (!thinking) {
                brain->setEnabled(false);
                npc.getComponent<NavMeshAgent>()->setEnabled(false);
                npc.getComponent<game::NPCAttack>()->setEnabled(false);
            }
            npc.setActive(true);
        }
        for (int f = 0; f < 120; ++f) frame();  // past the first thoughts and path requests
        shooter::SightBudget::of(world).recorder = &rays;
    }
    void placePlayer() {
        GameObject& body = world.createObject("Player", nullptr, false);
        body.tag = std::string(shooter::tags::Player);
        body.layer = shooter::layers::PlayerBody;
        auto& capsule = body.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f, capsule.height = 1.8f, capsule.center = {0, 0.9f, 0};
        body.addComponent<Unhurt>();
        body.transform().setPosition(*nav.samplePosition({0, 0, 0}, 5));
        body.setActive(true);
        GameObject& eye = world.createObject("Main Camera", nullptr, false);
        eye.tag = "MainCamera";
        eye.addComponent<Camera>();
        eye.addComponent<shooter::CameraControl>().player = &body;
        eye.setActive(true);
    }
    void frame() {
        world.frame(kFrame);
        ++frames;
        if (rays.size() > 200000) rays.clear();
    }
};

void CrowdFrame(benchmark::State& state) {
    Arena arena(Mode::Hunting);
    const auto& budget = shooter::SightBudget::of(arena.world);
    const std::int64_t raysBefore = budget.raysCast(), framesBefore = arena.frames;
    for (auto _ : state) arena.frame();
    raysPerFrame =
        double(budget.raysCast() - raysBefore) / double(std::max<std::int64_t>(1, arena.frames - framesBefore));
    state.counters["rays/frame"] = raysPerFrame;
}

void StillBodiesFrame(benchmark::State& state) {
    Arena arena(Mode::StandingStill);
    for (auto _ : state) arena.frame();
}

// Hit points the fighters have lost so far.
float hurtSoFar(World& world) {
    float lost = 0;
    for (auto* body : world.findObjectsOfType<shooter::CharacterDamage>()) lost += kUnending - body->hitPoints;
    return lost;
}

void FightFrame(benchmark::State& state) {
    Arena arena(Mode::Fighting);
    const float hurtBefore = hurtSoFar(arena.world);
    const std::int64_t framesBefore = arena.frames;
    for (auto _ : state) arena.frame();
    const double frames = double(std::max<std::int64_t>(1, arena.frames - framesBefore));
    hurtPerFrame = double(hurtSoFar(arena.world) - hurtBefore) / frames;
    state.counters["hurt/frame"] = hurtPerFrame;
}

// The sight rays of a running crowd, cast again one after the other against the same world.
void SightRay(benchmark::State& state) {
    Arena arena(Mode::Hunting);
    for (int f = 0; f < 300; ++f) arena.frame();
    const std::vector<shooter::SightRay> rays = arena.rays;
    std::size_t i = 0;
    for (auto _ : state) {
        const shooter::SightRay& r = rays[i++ % rays.size()];
        benchmark::DoNotOptimize(
            arena.physics.raycastAll(r.origin, r.direction, r.length, r.layers, QueryTriggerInteraction::Ignore));
    }
    state.counters["recorded rays/frame"] = double(rays.size()) / 300.0;
}

BENCHMARK(CrowdFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(FightFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(StillBodiesFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(SightRay)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    quarn::bench::TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    const double* crowdMs = keeper.time("CrowdFrame");
    const double* stillMs = keeper.time("StillBodiesFrame");
    const double* rayUs = keeper.time("SightRay");
    if (crowdMs && stillMs) {
        const double brainsMs = *crowdMs - *stillMs;
        std::printf("brains and agents of %d characters per frame: %.3f ms (goal <= %.2f ms) %s\n", kCharacters,
                    brainsMs, kBudgetMs, brainsMs <= kBudgetMs ? "met" : "MISSED");
    }
    if (const double* fightMs = keeper.time("FightFrame"); fightMs && stillMs) {
        const double fightersMs = *fightMs - *stillMs;
        std::printf("%d fighters (brains, records, weapons, agents, damage) per frame: %.3f ms (goal <= %.2f ms) %s; "
                    "%.1f hit points dealt per frame\n",
                    kCharacters, fightersMs, kBudgetMs, fightersMs <= kBudgetMs ? "met" : "MISSED", hurtPerFrame);
    }
    if (rayUs)
        std::printf("sight rays: %.2f per frame at %.2f us each, %.4f ms per frame (inside the figure above)\n",
                    raysPerFrame, *rayUs, raysPerFrame * *rayUs / 1e3);
    benchmark::Shutdown();
    return 0;
}
