/*
 * Turns draws from one seeded engine into ranges and points. Points in the sphere and circle are
 * redrawn until they fit, so a call may use a varying number of draws.
 */
#include "engine/core/random.h"

#include <cmath>

namespace quarn {

// The distribution excludes its upper bound, so the bound is the next float above 1.
float Random::value() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(engine_); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len = glm::length(p);
        // Tiny vectors are redrawn, since dividing by a length near zero would be inaccurate or
        // undefined.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace quarn
