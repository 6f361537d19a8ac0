// The navigation mesh of a 600 x 600 island at agent-sized cells (0.3 m): hilly terrain sinking into
// the sea at its shore, 40 houses on flattened pads along roads, 300 obstacles. Building it cold
// (Recast runs over every tile) and warm (the tiles cached for the same geometry are read back), and
// the queries the bots make on it: a path across the island, a random point near a bot, a walkable
// line test, a nearest point.
#include "bench/island_shape.h"
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/terrain/terrain_shape.h"

#include <filesystem>
#include <random>

namespace {

using namespace quarn;


// The folder has a name of its own, so clearing it here leaves the cache of the smaller map's
// benchmark alone.
const std::string& cacheFolder() {
    static const std::string folder = (std::filesystem::temp_directory_path() / "quarn-navmesh-island-bench").string();
    return folder;
}

void box(World& world, glm::vec3 at, glm::vec3 size) {
    GameObject& o = world.createObject("box");
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
}

// Four walls with a doorway, standing on a pad.
void house(World& world, glm::vec2 at, float height) {
    // The walls are 2.5 m high and placed by their centre, so half of that goes on top of the
    // ground height: on a pad at 4 the centre is at 5.25 and the wall runs from 4 to 6.5.
    const float y = height + 1.25f;
    box(world, {at.x, y, at.y + 4.2f}, {8.8f, 2.5f, 0.4f});
    box(world, {at.x + 4.2f, y, at.y}, {0.4f, 2.5f, 8.8f});
    box(world, {at.x - 4.2f, y, at.y}, {0.4f, 2.5f, 8.8f});
    // The front wall is two pieces 3.2 m wide, centred 2.8 m to either side. They cover -4.4 to
    // -1.2 and 1.2 to 4.4, which leaves a doorway of 2.4 m between them.
    box(world, {at.x - 2.8f, y, at.y - 4.2f}, {3.2f, 2.5f, 0.4f});
    box(world, {at.x + 2.8f, y, at.y - 4.2f}, {3.2f, 2.5f, 0.4f});
}

// Fills the world with colliders only; building the mesh is left to the caller. The obstacles draw
// from their own generator, so changing them does not move the pads, which islandShape places with
// another seed. The height grid is returned so that the ground can be looked up later without the
// collider.
HeightGrid buildIsland(World& world) {
    const TerrainShape shape = bench::islandShape();
    std::mt19937 rng(12);
    std::uniform_real_distribution<float> spot(-220, 220);
    std::string error;
    TerrainSurface surface = generateTerrain(shape, 5, error);
    world.createObject("island").addComponent<HeightfieldCollider>().setGrid(surface.grid);
    for (const TerrainPad& pad : shape.pads) house(world, pad.center, 4);
    std::uniform_real_distribution<float> size(1, 5);
    for (int i = 0; i < 300; ++i) {
        const glm::vec2 at(spot(rng), spot(rng));
        // Centred at 12 and 40 m tall, a box reaches from -8 to 32, so it cuts through low shore
        // and 24 m hills alike without a height lookup. Nothing keeps boxes off the roads or
        // houses.
        box(world, {at.x, 12, at.y}, {size(rng), 40, size(rng)});
    }
    return surface.grid;
}

// The members initialise in the order they are declared: the world first, then the navigation
// service in it, then the ground. The mesh is not built here, so that Cold and Warm can set up and
// time that step themselves.
struct Island {
    World world{1};
    NavMesh& nav = world.addService<NavMesh>(world);
    HeightGrid ground = buildIsland(world);
    // The share of the ground inside the shore that the mesh covers, on a 10 m grid.
    double walkableShare() const {
        // The steps from -235 to 235 give 48 positions a side, 2,304 samples in all. Each looks
        // for the mesh from the ground's own height with a reach of 1.5, so spots just beside an
        // edge still count as covered.
        int on = 0, all = 0;
        for (float x = -235; x <= 235; x += 10)
            for (float z = -235; z <= 235; z += 10, ++all)
                on += nav.samplePosition({x, ground.heightAt(x, z), z}, 1.5f).has_value();
        return double(on) / all;
    }
};

void Cold(benchmark::State& state) {
    Island island;
    for (auto _ : state) {
        if (!island.nav.build()) state.SkipWithError("build failed");
    }
    // These are read after the loop, from the last mesh built, so the 2,304 lookups of
    // walkableShare stay out of the measured time.
    state.counters["tiles"] = island.nav.tileCount();
    state.counters["polygons"] = island.nav.polygonCount();
    state.counters["walkable"] = island.walkableShare();
}

void Warm(benchmark::State& state) {
    Island island;
    island.nav.setCacheFolder(cacheFolder());
    island.nav.build();  // fills the cache
    for (auto _ : state) {
        // As a cold rebuild would also succeed, the source of the mesh is checked along with the
        // result.
        if (!island.nav.build() || !island.nav.lastBuildFromCache()) state.SkipWithError("cache missed");
    }
}

// The four query benchmarks share this one island. Both statics initialise once, on the first
// call, and the callers make that call before their timed loop, so the build is not part of a
// query's time.
Island& built() {
    static Island island;
    static const bool ready = island.nav.build();
    (void)ready;
    return island;
}

// Points on the mesh, the same every run.
std::vector<glm::vec3> spots(NavMesh& nav, int count) {
    // Each try starts at height 10 with a reach of 15, enough for ground from about -5 to 25.
    // Tries that find no mesh are dropped and drawn again until the count is full, so the mesh has
    // to be built first.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-230, 230);
    std::vector<glm::vec3> out;
    while (int(out.size()) < count)
        if (const auto p = nav.samplePosition({at(rng), 10, at(rng)}, 15)) out.push_back(*p);
    return out;
}

void PathAcross(benchmark::State& state) {
    NavMesh& nav = built().nav;
    const auto points = spots(nav, 64);
    std::size_t i = 0, corners = 0;
    for (auto _ : state) {
        // Each start is paired with the point half the list away: 0 goes to 32, and 40 goes to 72
        // % 64 = 8. After 64 searches every pair has been walked in both directions.
        const auto path = nav.findPath(points[i % 64], points[(i + 32) % 64]);
        corners += path.size();
        ++i;
    }
    state.counters["corners"] = double(corners) / double(i);
}

void RandomPointNearby(benchmark::State& state) {
    NavMesh& nav = built().nav;
    const auto points = spots(nav, 64);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(nav.randomPointInRadius(points[i++ % 64], 30));
}

void WalkableLine(benchmark::State& state) {
    NavMesh& nav = built().nav;
    const auto points = spots(nav, 64);
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3 from = points[i % 64];
        // The offset (40, 0, 30) is 50 m long, the length named in the summary. Its end is not
        // checked for walkable ground, so a line may stop early at an edge or obstacle.
        benchmark::DoNotOptimize(nav.raycast(from, from + glm::vec3(40, 0, 30)));
        ++i;
    }
}

void NearestPoint(benchmark::State& state) {
    NavMesh& nav = built().nav;
    const auto points = spots(nav, 64);
    std::size_t i = 0;
    // The query starts about 1.3 m off a point known to be on the mesh, within the reach of 2, so
    // there is something to find each time.
    for (auto _ : state) benchmark::DoNotOptimize(nav.samplePosition(points[i++ % 64] + glm::vec3(0.7f, 1, 0.4f), 2));
}

// Builds are judged by wall-clock time, which also covers work done on other threads; processor
// time of the calling thread alone would miss it.
BENCHMARK(Cold)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(Warm)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(PathAcross)->Unit(benchmark::kMicrosecond);
BENCHMARK(RandomPointNearby)->Unit(benchmark::kMicrosecond);
BENCHMARK(WalkableLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(NearestPoint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::remove_all(cacheFolder());
    const int status = quarn::bench::runWithRatios(argc, argv, {{"warm build / cold build", "Warm", "Cold", 0.1}},
                                                   {{"cold build of the island", "Cold", 8000, "ms"},
                                                    {"warm build of the island", "Warm", 300, "ms"},
                                                    {"path across the island", "PathAcross", 500, "us"},
                                                    {"random point within 30 m", "RandomPointNearby", 50, "us"},
                                                    {"walkable line of 50 m", "WalkableLine", 20, "us"},
                                                    {"nearest point", "NearestPoint", 5, "us"}});
    std::filesystem::remove_all(cacheFolder());
    return status;
}
