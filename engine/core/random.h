#pragma once
// Seeded random numbers: float ranges with both ends included, int ranges with the upper end excluded.
#include <glm/glm.hpp>

#include <cstdint>
#include <random>

namespace quarn {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    float value();                           // 0..1, both included
    float range(float min, float max);       // min..max, both included
    int range(int min, int max);             // min..max-1; min when max <= min
    glm::vec3 insideUnitSphere();
    glm::vec2 insideUnitCircle();
    glm::vec3 onUnitSphere();

private:
    std::mt19937_64 engine_;
};

}  // namespace quarn
