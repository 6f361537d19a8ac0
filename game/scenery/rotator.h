#pragma once
// Turns an object about its own up axis as the on-screen stick is pushed left or right, on every
// physics step: a turntable under the player's thumb.
#include "engine/core/component.h"

namespace quarn::game {

class Rotator : public Component {
public:
    float Speed = 1;  // degrees per second at a full push
    float time = 1;   // kept for the scenes that set it; nothing reads it

    void fixedUpdate() override;
};

}  // namespace quarn::game
