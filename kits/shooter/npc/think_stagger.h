#pragma once
// Spreads the thinking of a scene's thinkers (brains, turrets) over their interval, so that those
// made together do not all think on the same frame. The n-th thinker switched on in a scene takes
// the n-th share of a golden-ratio sequence: counting them, rather than reading their object handles,
// keeps the shares free of how many other objects the world happens to hold.
#include "engine/core/world.h"

#include <cstdint>

namespace quarn::shooter {

class ThinkStagger {
public:
    static ThinkStagger& of(World& world);

    // The share (0..1) of its interval the thinker on this object waits before its first thought.
    double next(const GameObject& thinker);

private:
    int scene_ = -1;
    std::uint32_t count_ = 0;
};

}  // namespace quarn::shooter
