// Generating the ground of a 600 x 600 island at 4 m cells (hills, sinking shore, 40 pads, two roads)
// and building its drawn chunks: the terrain's share of a level's load.
#include "bench/ratio.h"
#include "engine/terrain/terrain_mesh.h"
#include "engine/terrain/terrain_shape.h"

#include <random>

namespace {

using namespace quarn;

TerrainShape island() {
    TerrainShape shape;
    shape.size = {600, 600};
    shape.cellSize = 4;
    shape.hillHeight = 24;
    shape.featureSize = 160;
    shape.shoreWidth = 60;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> spot(-220, 220);
    for (int i = 0; i < 40; ++i) shape.pads.push_back({{spot(rng), spot(rng)}, 9, 4, 8});
    shape.roads.push_back({{{-250, -250}, {-100, -40}, {60, 30}, {250, 240}}, 8, 6});
    shape.roads.push_back({{{-250, 200}, {0, 0}, {240, -230}}, 8, 6});
    return shape;
}

void Heights(benchmark::State& state) {
    const TerrainShape shape = island();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(generateTerrain(shape, 5, error));
}

void Chunks(benchmark::State& state) {
    std::string error;
    const TerrainSurface surface = generateTerrain(island(), 5, error);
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
