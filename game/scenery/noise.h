#pragma once
// One source of smooth random motion: a point walking through 2D Perlin noise at a steady speed,
// giving a value of about -1 to 1 each time it is asked. Its starting point is drawn from the
// world's generator, so a seeded run sways the same way each time.
#include <glm/glm.hpp>

namespace quarn {
class Random;
}

namespace quarn::game {

class Noise {
public:
    Noise(Random& random, float speed);

    glm::vec2 seed;
    float speed;

    // Moves on by speed times the frame time and reads the noise there.
    float next(float deltaTime);
};

}  // namespace quarn::game
