// A level's worth of colliders that never move beside a few that move every frame: what the pose
// caches and the physics sync cost for the still ones, against a world holding only the moving ones.
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <cmath>

namespace {

using namespace quarn;

constexpr int kStill = 5000;
constexpr int kMoving = 200;
constexpr double kFrame = 1.0 / 60;

// Moves its object a little every frame, as a door, a platform or a carried trigger would.
struct Mover : Component {
    float phase = 0;
    void update() override {
        phase += time().deltaTime;
        transform().setLocalPosition({std::sin(phase) * 3, 50 + std::cos(phase), transform().localPosition().z});
    }
};

// Half the moving objects are lone colliders moved by hand, half kinematic bodies.
void addMoving(World& world, Transform& group) {
    for (int i = 0; i < kMoving; ++i) {
        GameObject& o = world.createObject("mover", &group);
        o.transform().setLocalPosition({0, 50, i * 2.0f});
        o.addComponent<BoxCollider>();
        if (i % 2) o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<Mover>().phase = i * 0.1f;
    }
}

// Still scenery sits two levels deep, as a level's blocks do: level, block, piece.
void addStill(World& world) {
    GameObject& level = world.createObject("Level");
    for (int b = 0; b < kStill / 100; ++b) {
        GameObject& block = world.createObject("block", &level.transform());
        block.transform().setLocalPosition({b * 30.0f, 0, 0});
        block.transform().setStatic(true);
        for (int i = 0; i < 100; ++i) {
            GameObject& piece = world.createObject("piece", &block.transform());
            piece.transform().setLocalPosition({(i % 10) * 2.5f, 0, (i / 10) * 2.5f});
            piece.transform().setStatic(true);
            piece.addComponent<BoxCollider>();
        }
    }
    level.transform().setStatic(true);
}

struct SyncWorld {
    World world;
    explicit SyncWorld(bool withStill) {
        world.time().fixedDeltaTime = static_cast<float>(kFrame);  // one physics step per frame
        world.addService<PhysicsWorld>(world);
        if (withStill) addStill(world);
        GameObject& movers = world.createObject("Movers");
        movers.transform().setLocalPosition({-100, 0, 0});
        addMoving(world, movers.transform());
        for (int i = 0; i < 3; ++i) world.frame(kFrame);
    }
};

void BM_StillAndMovingFrame(benchmark::State& state) {
    SyncWorld w(true);
    for (auto _ : state) w.world.frame(kFrame);
}
BENCHMARK(BM_StillAndMovingFrame)->Unit(benchmark::kMicrosecond);

void BM_MovingOnlyFrame(benchmark::State& state) {
    SyncWorld w(false);
    for (auto _ : state) w.world.frame(kFrame);
}
BENCHMARK(BM_MovingOnlyFrame)->Unit(benchmark::kMicrosecond);

// Reading every still object's world pose, as drawing does each frame.
void BM_StillPoseReads(benchmark::State& state) {
    SyncWorld w(true);
    std::vector<const Transform*> pieces;
    for (auto* block : w.world.find("Level")->transform().children())
        for (auto* piece : block->children()) pieces.push_back(piece);
    for (auto _ : state) {
        for (const Transform* t : pieces) benchmark::DoNotOptimize(t->localToWorldMatrix());
    }
}
BENCHMARK(BM_StillPoseReads)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(
        argc, argv,
        {{"frame with 5,000 still and 200 moving colliders against the 200 moving alone", "BM_StillAndMovingFrame",
          "BM_MovingOnlyFrame", 1.5}},
        {{"world matrices of 5,000 still objects read once", "BM_StillPoseReads", 50, "us"}});
}
