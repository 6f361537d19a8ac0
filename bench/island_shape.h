#pragma once
// The island benchmarks' ground: 600 x 600 m at 4 m cells, hills sinking into the sea at the shore,
// 40 flattened pads for houses and two roads, the same every run.
#include "engine/terrain/terrain_shape.h"

#include <random>

namespace quarn::bench {

inline TerrainShape islandShape() {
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

}  // namespace quarn::bench
