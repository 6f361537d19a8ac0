// Generating the ground of a 600 x 600 island at 4 m cells (hills, sinking shore, 40 pads, two roads)
// and building its drawn chunks: the terrain's share of a level's load.
#include "bench/island_shape.h"
#include "bench/ratio.h"
#include "engine/terrain/terrain_mesh.h"
#include "engine/terrain/terrain_shape.h"

#include <random>

namespace {

using namespace quarn;

void Heights(benchmark::State& state) {
    const TerrainShape shape = bench::islandShape();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(generateTerrain(shape, 5, error));
}

void Chunks(benchmark::State& state) {
    std::string error;
    const TerrainSurface surface = generateTerrain(bench::islandShape(), 5, error);
    std::size_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (const TerrainChunkMesh& c : buildTerrainChunks(surface, TerrainPalette{}, 32)) vertices += c.mesh.vertices.size();
    }
    state.counters["vertices"] = double(vertices);
}

BENCHMARK(Heights)->Unit(benchmark::kMillisecond);
BENCHMARK(Chunks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(argc, argv, {},
                                       {{"island heights, pads and roads", "Heights", 10, "ms"},
                                        {"island drawn chunks", "Chunks", 30, "ms"}});
}
