/*
 * Walks a point diagonally through Perlin noise and stretches the reading from 0 to 1 into -1 to
 * 1, so 0.75 becomes 0.5.
 */
#include "game/scenery/noise.h"

#include "engine/core/perlin_noise.h"
#include "engine/core/random.h"

namespace quarn::game {

namespace {

// [0, 1): the generator's value includes 1.
float below1(Random& random) { return random.value() * 0.99999994f; }

}  // namespace

Noise::Noise(Random& random, float speed_) : seed(below1(random), below1(random)), speed(speed_) {}

float Noise::next(float deltaTime) {
    // Steps before reading: speed 2 over 0.02 seconds adds 0.04 to both coordinates.
    seed += glm::vec2(speed * deltaTime);
    return 2.0f * perlinNoise(seed.x, seed.y) - 1.0f;
}

}  // namespace quarn::game
