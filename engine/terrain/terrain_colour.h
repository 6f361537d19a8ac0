#pragma once
// The palette's rule for the colour of a piece of ground: its height band, rock where it is steep, and
// the road or pad laid over it. The drawn terrain and the map of it both paint by this rule.
#include "engine/core/color.h"
#include "engine/terrain/terrain_palette.h"

namespace quarn {

struct GroundSpot {
    float heightShare = 0;  // 0 at the lowest ground of the terrain, 1 at the highest
    float upness = 1;       // the surface normal's upward part: 1 flat, 0 a cliff
    float road = 0, pad = 0;  // how much of the spot a road and a pad take, 0..1
};

Color terrainColour(const TerrainPalette& palette, const GroundSpot& spot);

}  // namespace quarn
