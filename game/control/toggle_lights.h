#pragma once
// Lights the on-screen toggles that are on (aiming, crouching, lying down), so a touch player sees
// at a glance which stance the last taps left.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace quarn {
class Image;
}

namespace quarn::game {

class ToggleLights : public Component {
public:
    Ref<Image> aim, crouch, prone;
    Color onColor{0.95f, 0.64f, 0.23f, 0.85f};
    Color offColor{0.11f, 0.13f, 0.19f, 0.69f};

    void update() override;
};

}  // namespace quarn::game
