#pragma once
// The per-frame allowance of sight rays shared by every character of a world, so a crowd costs the
// same each frame: a brain whose ray is refused looks again on the next frame. It also counts the
// rays cast, and can keep them for a benchmark to replay.
#include "engine/core/world.h"

#include <cstdint>
#include <vector>

namespace quarn::shooter {

struct SightRay {
    glm::vec3 origin{0};
    glm::vec3 direction{0};
    float length = 0;
    std::uint32_t layers = 0;
};

class SightBudget {
public:
    static SightBudget& of(World& world);

    int raysPerFrame = 24;

    // True (and counted) when this frame still has a ray to spare.
    bool take(World& world);
    int raysThisFrame() const { return raysThisFrame_; }
    std::int64_t raysCast() const { return raysCast_; }
    std::int64_t raysRefused() const { return raysRefused_; }

    // When set, every granted ray is appended here.
    std::vector<SightRay>* recorder = nullptr;
    void record(const SightRay& ray) {
        if (recorder) recorder->push_back(ray);
    }

private:
    std::int64_t frame_ = -1;
    int raysThisFrame_ = 0;
    std::int64_t raysCast_ = 0;
    std::int64_t raysRefused_ = 0;
};

}  // namespace quarn::shooter
