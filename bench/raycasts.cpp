// 10,000 closest and all-hits rays against 1,000 static boxes, through PhysicsWorld and straight on
// Bullet with the same boxes, in the same run.
#include "bench/ratio.h"
#include "bench/raw_bullet_world.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <memory>
#include <random>

namespace {

using namespace quarn;
using bench::bt;

constexpr int kBoxes = 1000;
constexpr int kRays = 10000;
// Side of the square, centred on the origin, that boxes and ray points are drawn from: x and z run
// from -50 to 50.
constexpr float kArea = 100;

struct BoxSpec {
    glm::vec3 position, size;
};

struct RaySpec {
    glm::vec3 from, to;
};

// Built on the first call and kept in a static, with a fixed seed, so OurScene and RawScene hold
// identical boxes and the hit counters of the two sides can be compared.
const std::vector<BoxSpec>& boxes() {
    static const std::vector<BoxSpec> specs = [] {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-kArea / 2, kArea / 2), height(0, 10), size(0.5f, 3);
        std::vector<BoxSpec> out;
        for (int i = 0; i < kBoxes; ++i) out.push_back({{at(rng), height(rng), at(rng)}, {size(rng), size(rng), size(rng)}});
        return out;
    }();
    return specs;
}

const std::vector<RaySpec>& rays() {
    static const std::vector<RaySpec> specs = [] {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> at(-kArea / 2, kArea / 2), height(0, 10);
        std::vector<RaySpec> out;
        for (int i = 0; i < kRays; ++i) {
            const glm::vec3 a(at(rng), height(rng), at(rng)), b(at(rng), height(rng), at(rng));
            // The end lies 60 units from a in the direction of b, whether b is nearer or farther:
            // from (0, 5, 0) towards (30, 5, 40), 50 away, the ray ends at (36, 5, 48).
            out.push_back({a, a + glm::normalize(b - a) * 60.0f});
        }
        return out;
    }();
    return specs;
}

struct OurScene {
    World world;
    // Declared after world, because its initialiser needs the world already built.
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    OurScene() {
        for (const BoxSpec& b : boxes()) {
            GameObject& o = world.createObject("box", nullptr, false);
            o.transform().setPosition(b.position);
            o.addComponent<BoxCollider>().size = b.size;
            o.setActive(true);
        }
        // One fixed step's time passes here, so set-up work done in the first frame stays out of
        // the timed loop; RawScene does the same with its own step.
        world.frame(world.time().fixedDeltaTime);
    }
};

// Bullet keeps plain pointers to shapes and objects, so this struct owns both. Objects are
// declared after shapes and so are destroyed before the shapes they point to.
struct RawScene : bench::RawBulletWorld {
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    RawScene() {
        for (const BoxSpec& b : boxes()) {
            // btBoxShape takes half extents: a side of 3 becomes 1.5.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z)));
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        // With 0 as the maximum of substeps, Bullet takes one step of exactly the time passed,
        // without accumulating or interpolating.
        world.stepSimulation(0.02f, 0, 0.02f);
    }
    // Members of this struct die before the world in the base, whose destructor still visits the
    // objects registered with it, so they must be taken out first.
    ~RawScene() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

void OursClosest(benchmark::State& state) {
    OurScene scene;
    int hits = 0;
    for (auto _ : state)
        for (const RaySpec& r : rays()) {
            const glm::vec3 d = r.to - r.from;
            hits += scene.physics.raycast(r.from, d, glm::length(d), kAllLayers, QueryTriggerInteraction::Ignore).has_value();
        }
    // Hits per pass over all rays, so the figure doesn't depend on how many iterations ran: 12,000
    // hits in 3 iterations give 4,000.
    state.counters["hits"] = hits / double(state.iterations());
}

void BulletClosest(benchmark::State& state) {
    RawScene scene;
    int hits = 0;
    for (auto _ : state)
        for (const RaySpec& r : rays()) {
            // A new callback for each ray, since it keeps the closest fraction found so far and
            // would reject farther hits of the next ray.
            btCollisionWorld::ClosestRayResultCallback callback(bt(r.from), bt(r.to));
            scene.world.rayTest(bt(r.from), bt(r.to), callback);
            hits += callback.hasHit();
        }
    state.counters["hits"] = hits / double(state.iterations());
}

void OursAllHits(benchmark::State& state) {
    OurScene scene;
    std::size_t hits = 0;
    for (auto _ : state)
        for (const RaySpec& r : rays()) {
            const glm::vec3 d = r.to - r.from;
            hits += scene.physics.raycastAll(r.from, d, glm::length(d), kAllLayers, QueryTriggerInteraction::Ignore).size();
        }
    state.counters["hits"] = hits / double(state.iterations());
}

// Bullet returns all hits unsorted; a caller wants them nearest first, so the sort is part of the query.
void BulletAllHits(benchmark::State& state) {
    RawScene scene;
    std::size_t hits = 0;
    // Lives outside the loops so its capacity is reused and the sort rarely has to allocate.
    std::vector<int> order;
    for (auto _ : state)
        for (const RaySpec& r : rays()) {
            btCollisionWorld::AllHitsRayResultCallback callback(bt(r.from), bt(r.to));
            scene.world.rayTest(bt(r.from), bt(r.to), callback);
            order.resize(callback.m_hitFractions.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
            // The callback stores hits in parallel arrays, so indices are sorted instead of the
            // hits: fractions 0.7, 0.2, 0.5 give the order 1, 2, 0.
            std::sort(order.begin(), order.end(),
                      [&](int a, int b) { return callback.m_hitFractions[a] < callback.m_hitFractions[b]; });
            hits += order.size();
            // Without this the compiler could drop the sort, as only the size of order is used.
            benchmark::DoNotOptimize(order.data());
        }
    state.counters["hits"] = hits / double(state.iterations());
}

BENCHMARK(OursClosest)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BulletClosest)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(OursAllHits)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BulletAllHits)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

// The strings repeat the names BENCHMARK takes from the functions, so renaming a function means
// changing them here too.
int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(argc, argv,
                                       {{"closest rays, ours / Bullet", "OursClosest", "BulletClosest", 1.15},
                                        {"all-hits rays, ours / Bullet", "OursAllHits", "BulletAllHits", 1.15}});
}
