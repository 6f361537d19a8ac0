#pragma once
// Eases an object's local rotation towards the local rotation of the running launcher's current
// weapon, so a camera on it swings after the weapon. Without a launcher or weapon it holds still.
#include "engine/core/component.h"

namespace quarn::game {

class CameraMovement : public Component {
public:
    static constexpr float smoothTime = 1.5f;

    void update() override;
};

}  // namespace quarn::game
