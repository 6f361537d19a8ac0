#pragma once
// What a generated terrain looks like: its extent, the noise its hills come from (or a heightmap
// given in content), the sinking shore of an island, and the places flattened for building on (pads)
// and for driving on (roads). Turning a shape into heights is a pure function of the shape and a seed.
#include "engine/physics/heightfield_collider.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace quarn {

// A round patch levelled to one height, blending into the ground around it.
struct TerrainPad {
    glm::vec2 center{0};  // x, z in the terrain's space
    float radius = 10;
    float height = 0;
    float falloff = 8;  // metres over which it blends into the ground
};

// A band along a line of points, level across, following the ground's height in smoothed grades.
struct TerrainRoad {
    std::vector<glm::vec2> points;  // x, z in the terrain's space
    float width = 6;
    float falloff = 6;
};

struct TerrainShape {
    glm::vec2 size{400, 400};  // metres along x and z, centred on the terrain's origin
    float cellSize = 4;
    float hillHeight = 14;    // from the lowest ground to the highest hill top
    float featureSize = 140;  // metres between hills
    int octaves = 4;
    float shoreWidth = 0;     // above 0: over this distance from the edge the ground sinks, an island
    float shoreDepth = 6;     // how far below 0 the edge lies
    // A heightmap from content replaces the noise: heights in metres, row after row, this many per row.
    std::vector<float> heightmap;
    int heightmapColumns = 0;
    std::vector<TerrainPad> pads;
    std::vector<TerrainRoad> roads;
};

// The heights, and for each sample how much of it belongs to a road and to a pad (0..1), which the
// drawing colours differently.
struct TerrainSurface {
    HeightGrid grid;
    std::vector<float> road, pad;
};

// The surface of the shape for a seed. A bad heightmap falls back to the noise with a reason in error.
TerrainSurface generateTerrain(const TerrainShape& shape, int seed, std::string& error);

}  // namespace quarn
