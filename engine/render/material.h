#pragma once
// How a surface is drawn: its colour (times the mesh's vertex colours), how it mixes with what lies
// behind, whether the sun and ambient light shade it, and light it gives off itself.
#include "engine/core/color.h"

namespace quarn {

// Opaque surfaces write depth and hide what is behind; Alpha mixes by the colour's alpha; Additive
// adds its colour (glows, flashes, sparks). A colour whose alpha is below 1 blends as Alpha.
enum class Blend { Opaque, Alpha, Additive };

struct Material {
    Color color;
    Blend blend = Blend::Opaque;
    bool unlit = false;           // drawn in its own colour whatever the light
    Color emissive{0, 0, 0, 1};   // added after lighting
    friend bool operator==(const Material&, const Material&) = default;

    Blend effectiveBlend() const { return blend == Blend::Opaque && color.a < 1.0f ? Blend::Alpha : blend; }
};

}  // namespace quarn
