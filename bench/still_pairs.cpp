// Pickups lying on hilly ground (trigger volumes touching the terrain) while a few walkers move
// among them: a physics step through PhysicsWorld, which leaves pairs of still objects untested,
// against the same scene straight on Bullet, which tests every overlapping pair in every step.
#include "bench/ratio.h"
#include "bench/raw_bullet_world.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using namespace quarn;
using bench::bt;

// Samples per side, not cells: 81 samples bound 80 cells, and 80 * 2.5 makes the ground 200 units
// wide.
constexpr int kGridSamples = 81;
constexpr float kCellSize = 2.5f;
constexpr int kPickups = 300;
constexpr int kWalkers = 20;
constexpr float kPickupRadius = 0.6f;
constexpr float kWalkerRadius = 0.35f, kWalkerHeight = 1.8f;
constexpr float kStep = 0.02f;

// Heights are stored row by row, sample (r, c) at r * columns + c, and stay within -3 and 3. Row
// 0, column 7 gives 3 * sin(1.47), about 2.98.
HeightGrid hills() {
    HeightGrid g;
    g.columns = g.rows = kGridSamples;
    g.cellSize = kCellSize;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) g.heights.push_back(3 * std::sin(c * 0.21f) * std::cos(r * 0.17f));
    return g;
}

const HeightGrid& ground() {
    static const HeightGrid grid = hills();
    return grid;
}

// Where the pickups lie: on the ground, sunk a little into it.
const std::vector<glm::vec3>& pickupSpots() {
    static const std::vector<glm::vec3> spots = [] {
        std::mt19937 rng(5);
        // Keeps pickups 5 units inside the edge of the grid.
        const float half = ground().width() / 2 - 5;
        std::uniform_real_distribution<float> at(-half, half);
        std::vector<glm::vec3> out;
        for (int i = 0; i < kPickups; ++i) {
            const float x = at(rng), z = at(rng);
            // The centre sits 0.3 above the ground and the radius is 0.6, so the sphere reaches
            // 0.3 below the surface under its centre. That overlap gives each pickup a lasting
            // pair with the terrain, the case this benchmark is about.
            out.push_back({x, ground().heightAt(x, z) + kPickupRadius * 0.5f, z});
        }
        return out;
    }();
    return spots;
}

// A walker's feet on a circle through the pickups, `t` seconds into its walk.
glm::vec3 walkerAt(int i, float t) {
    // Walkers start evenly spread over a turn, each on its own radius from 20 to 39: walker 5
    // starts at a quarter turn on radius 25. At 0.3 radians a second a full circle takes about 21
    // seconds.
    const float angle = 0.3f * t + i * 6.2832f / kWalkers, radius = 20.0f + i;
    const float x = radius * std::cos(angle), z = radius * std::sin(angle);
    // The returned point is the middle of the capsule, 0.9 above the ground, which is what both
    // scenes use as the walker's position.
    return {x, ground().heightAt(x, z) + kWalkerHeight / 2, z};
}

struct OurScene {
    World world;
    std::vector<Transform*> walkers;
    float t = 0;
    OurScene() {
        // The fixed step equals the frame length passed in step(), so the time simulated per call
        // matches the single Bullet step in RawScene.
        world.time().fixedDeltaTime = kStep;
        world.addService<PhysicsWorld>(world);
        GameObject& terrain = world.createObject("Ground", nullptr, false);
        terrain.transform().setStatic(true);
        terrain.addComponent<HeightfieldCollider>().grid = ground();
        terrain.setActive(true);
        for (const glm::vec3& spot : pickupSpots()) {
            GameObject& pickup = world.createObject("Pickup", nullptr, false);
            pickup.transform().setPosition(spot);
            auto& volume = pickup.addComponent<SphereCollider>();
            volume.radius = kPickupRadius;
            volume.isTrigger = true;
            pickup.setActive(true);
        }
        for (int i = 0; i < kWalkers; ++i) {
            GameObject& walker = world.createObject("Walker", nullptr, false);
            walker.transform().setPosition(walkerAt(i, 0));
            auto& capsule = walker.addComponent<CapsuleCollider>();
            capsule.radius = kWalkerRadius;
            capsule.height = kWalkerHeight;
            walker.addComponent<Rigidbody>().isKinematic = true;
            walker.setActive(true);
            walkers.push_back(&walker.transform());
        }
        // The first step, with all pairs new, runs here and not in the timed loop. It also leaves
        // t at 0.02, as in RawScene.
        step();
    }
    // Walkers are placed before the frame runs, so the physics step sees their new positions.
    // Terrain and pickups are never moved.
    void step() {
        t += kStep;
        for (int i = 0; i < kWalkers; ++i) walkers[static_cast<std::size_t>(i)]->setPosition(walkerAt(i, t));
        world.frame(kStep);
    }
};

struct RawScene : bench::RawBulletWorld {
    // A copy the terrain shape reads through a plain pointer, so it must outlive terrainShape and
    // must not be resized. Being declared first, it is destroyed after the shape.
    std::vector<float> heights = ground().heights;
    std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
    btSphereShape pickupShape{kPickupRadius};
    // Bullet's capsule height leaves out the two round caps: 1.8 - 2 * 0.35 = 1.1 between the cap
    // centres, 1.8 overall.
    btCapsuleShape walkerShape{kWalkerRadius, kWalkerHeight - 2 * kWalkerRadius};
    std::unique_ptr<btCollisionObject> terrain;
    std::vector<std::unique_ptr<btCollisionObject>> pickups;
    std::vector<std::unique_ptr<btRigidBody>> walkers;
    float t = 0;

    RawScene() {
        // Bullet centres a heightfield between its minimum and maximum height. A symmetric range
        // keeps that middle at 0; with a range of -2 to 3 the ground would sit 0.5 too low under
        // the pickups.
        float extent = 0;
        for (float h : heights) extent = std::max(extent, std::abs(h));
        terrainShape = std::make_unique<btHeightfieldTerrainShape>(kGridSamples, kGridSamples, heights.data(), -extent,
                                                                   extent, 1, false);
        // Samples are 1 unit apart in Bullet's shape, so x and z are scaled to the cell size while
        // heights stay as they are.
        terrainShape->setLocalScaling(btVector3(kCellSize, 1, kCellSize));
        terrainShape->buildAccelerator();
        terrain = std::make_unique<btCollisionObject>();
        terrain->setCollisionShape(terrainShape.get());
        world.addCollisionObject(terrain.get());
        for (const glm::vec3& spot : pickupSpots()) {
            auto pickup = std::make_unique<btCollisionObject>();
            pickup->setCollisionShape(&pickupShape);
            // This replaces the static flag a btCollisionObject starts with: the pickup reports
            // contacts but pushes nothing.
            pickup->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair when both objects are inactive. Keeping pickups active makes it
            // test them against the ground in each step.
            pickup->setActivationState(DISABLE_DEACTIVATION);
            pickup->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(spot)));
            // Triggers pair with the ground as well as with the walkers, as they do in our world.
            world.addCollisionObject(pickup.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
            pickups.push_back(std::move(pickup));
        }
        for (int i = 0; i < kWalkers; ++i) {
            // Mass 0 makes the body static at first; the kinematic flag set below replaces that,
            // and has to be in place before addRigidBody, which treats static bodies differently.
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &walkerShape);
            auto walker = std::make_unique<btRigidBody>(info);
            walker->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            walker->setActivationState(DISABLE_DEACTIVATION);
            walker->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(walkerAt(i, 0))));
            // The mask lets walkers pair with pickups only, not with the ground or each other.
            world.addRigidBody(walker.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::SensorTrigger);
            walkers.push_back(std::move(walker));
        }
        step();
    }
    // The world in the base outlives these members and holds plain pointers to them, so each is
    // removed before it is destroyed.
    ~RawScene() {
        for (auto& w : walkers) world.removeRigidBody(w.get());
        for (auto& p : pickups) world.removeCollisionObject(p.get());
        world.removeCollisionObject(terrain.get());
    }
    // Touching pairs read after the step, as our world reads them to call the hooks.
    int step() {
        t += kStep;
        for (int i = 0; i < kWalkers; ++i)
            walkers[static_cast<std::size_t>(i)]->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(walkerAt(i, t))));
        world.stepSimulation(kStep, 0, kStep);
        int touching = 0;
        // A manifold can exist for a pair that is near but not touching, so only those with
        // contacts count: 2, 0 and 1 contacts make 2 touching pairs.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
        return touching;
    }
};

void OursStep(benchmark::State& state) {
    OurScene scene;
    for (auto _ : state) scene.step();
}

void BulletStep(benchmark::State& state) {
    RawScene scene;
    int touching = 0;
    for (auto _ : state) touching = scene.step();
    // The count from the last step, not an average over the iterations.
    state.counters["touching"] = touching;
}

BENCHMARK(OursStep)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BulletStep)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

// The label is plain text, so its 300 and 20 don't follow kPickups and kWalkers when those change.
int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(
        argc, argv, {{"a step with 300 pickups on the ground and 20 walkers, ours / Bullet", "OursStep", "BulletStep", 0.5}});
}
