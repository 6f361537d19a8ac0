/*
 * Paints a spot of ground by blending palette colours in layers: height bands, then rock, pad and
 * road, so a later layer covers the earlier ones where its weight reaches 1.
 */
#include "engine/terrain/terrain_colour.h"

#include <algorithm>

namespace quarn {

namespace {

Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Color terrainColour(const TerrainPalette& palette, const GroundSpot& spot) {
    const float share = spot.heightShare;
    Color c = mix(palette.low, palette.middle, smooth(palette.lowBand - 0.06f, palette.lowBand + 0.06f, share));
    c = mix(c, palette.high, smooth(palette.highBand - 0.08f, palette.highBand + 0.08f, share));
    // The edges run downwards, so rock grows as upness falls: with steepness 0.8 its weight is 0
    // at 0.84, half at 0.8 and 1 at 0.76.
    c = mix(c, palette.rock, smooth(palette.steepness + 0.04f, palette.steepness - 0.04f, spot.upness));
    c = mix(c, palette.pad, smooth(0.5f, 0.9f, spot.pad));
    c = mix(c, palette.road, smooth(0.4f, 0.8f, spot.road));
    return c.withAlpha(1);
}

}  // namespace quarn
