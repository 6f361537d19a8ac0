#include "engine/core/perlin_noise.h"

#include <stb_perlin.h>

#include <algorithm>

namespace quarn {

float perlinNoise(float x, float y) {
    // The library's value is roughly -1..1; a third coordinate of 0 gives a plane through its volume.
    const float signedNoise = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    return std::clamp(0.5f + 0.5f * signedNoise, 0.0f, 1.0f);
}

}  // namespace quarn
