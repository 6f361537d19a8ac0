#pragma once
// Spins an object about its own x axis by a fixed angle each frame (a wheel of a parked prop, a
// fan): the faster the frames, the faster it turns.
#include "engine/core/component.h"

namespace quarn::game {

class WheelRotate : public Component {
public:
    float speed = 0;  // degrees per frame

    void update() override;
};

}  // namespace quarn::game
