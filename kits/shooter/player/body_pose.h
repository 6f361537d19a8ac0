#pragma once
// Sits on the player's body model beside its animator and poses it as the player moves, so the view
// over the shoulder shows what the legs and hands do: walking or running at the legs' speed,
// crouching or lying prone with their stance, and the weapon held up while one is in hand.
#include "engine/core/component.h"

namespace quarn::shooter {

class BodyPose : public Component {
public:
    // Late, after the legs' steps and the frame's weapon switches.
    void lateUpdate() override;
};

}  // namespace quarn::shooter
