// Building the navigation mesh of a 200 x 200 map with 200 obstacles: cold (Recast runs) and warm
// (the mesh cached for the same geometry is read back).
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"

#include <filesystem>
#include <random>

namespace {

using namespace quarn;

void buildMap(World& world) {
    GameObject& ground = world.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {200, 1, 200};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-95, 95), size(1, 6);
    for (int i = 0; i < 200; ++i) {
        GameObject& o = world.createObject("obstacle");
        o.transform().setPosition({at(rng), 1, at(rng)});
        o.addComponent<BoxCollider>().size = {size(rng), 2, size(rng)};
    }
}

const std::string& cacheFolder() {
    static const std::string folder = (std::filesystem::temp_directory_path() / "quarn-navmesh-bench").string();
    return folder;
}

void Cold(benchmark::State& state) {
    World world;
    auto& nav = world.addService<NavMesh>(world);
    buildMap(world);
    for (auto _ : state) {
        if (!nav.build()) state.SkipWithError("build failed");
    }
    state.counters["polygons"] = nav.polygonCount();
}

void Warm(benchmark::State& state) {
    World world;
    auto& nav = world.addService<NavMesh>(world);
    nav.setCacheFolder(cacheFolder());
    buildMap(world);
    nav.build();  // fills the cache
    for (auto _ : state) {
        if (!nav.build() || !nav.lastBuildFromCache()) state.SkipWithError("cache missed");
    }
    state.counters["polygons"] = nav.polygonCount();
}

BENCHMARK(Cold)->Unit(benchmark::kSecond)->Iterations(5);
BENCHMARK(Warm)->Unit(benchmark::kSecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::remove_all(cacheFolder());
    const int status = quarn::bench::runWithRatios(argc, argv, {{"warm build / cold build", "Warm", "Cold", 0.2}},
                                                   {{"cold build", "Cold", 1.0, "s"},
                                                    {"warm build", "Warm", 0.1, "s"}});
    std::filesystem::remove_all(cacheFolder());
    return status;
}
