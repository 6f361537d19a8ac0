#pragma once
// Smooth gradient noise over the plane, for things that drift (a camera's sway, a flicker).
namespace quarn {

// Perlin noise at a point, 0 to 1 (0.5 at every whole-numbered point); continuous everywhere and
// repeating every 256 units on each axis.
float perlinNoise(float x, float y);

}  // namespace quarn
