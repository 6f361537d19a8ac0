// Building the navigation mesh of a 200 x 200 map with 200 obstacles: cold (Recast runs) and warm
// (the mesh cached for the same geometry is read back).
#include "bench/obstacle_map.h"
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"

#include <filesystem>
#include <random>

namespace {

using namespace quarn;

// A function static, so Warm and main agree on one path, which is worked out once on first use.
const std::string& cacheFolder() {
    static const std::string folder = (std::filesystem::temp_directory_path() / "quarn-navmesh-bench").string();
    return folder;
}

// Warm builds the same map, but this benchmark sets no cache folder. The map goes up before the
// timed loop, so only build() is measured.
void Cold(benchmark::State& state) {
    World world;
    auto& nav = world.addService<NavMesh>(world);
    bench::buildObstacleMap(world);
    for (auto _ : state) {
        if (!nav.build()) state.SkipWithError("build failed");
    }
    state.counters["polygons"] = nav.polygonCount();
}

void Warm(benchmark::State& state) {
    World world;
    auto& nav = world.addService<NavMesh>(world);
    nav.setCacheFolder(cacheFolder());
    bench::buildObstacleMap(world);
    nav.build();  // fills the cache
    for (auto _ : state) {
        // A build that succeeds by running cold again also counts as a failure here; otherwise its
        // time would pass for a cache read.
        if (!nav.build() || !nav.lastBuildFromCache()) state.SkipWithError("cache missed");
    }
    state.counters["polygons"] = nav.polygonCount();
}

// Iteration counts are fixed, so the benchmark library does not choose its own from the measured
// time.
BENCHMARK(Cold)->Unit(benchmark::kSecond)->Iterations(5);
BENCHMARK(Warm)->Unit(benchmark::kSecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    // Cleared before the run so that no mesh left by an earlier one is read back, and again
    // afterwards to leave nothing in the temp folder.
    std::filesystem::remove_all(cacheFolder());
    const int status = quarn::bench::runWithRatios(argc, argv, {{"warm build / cold build", "Warm", "Cold", 0.2}},
                                                   {{"cold build", "Cold", 1.0, "s"},
                                                    {"warm build", "Warm", 0.1, "s"}});
    std::filesystem::remove_all(cacheFolder());
    return status;
}
