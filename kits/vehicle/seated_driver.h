#pragma once
// The figure seen at the wheel while the player drives: it sits at the seat of the car the player is
// in and rides along with it. Its object is shown and hidden by whoever puts the player in and out.
#include "engine/core/component.h"

namespace quarn::vehicle {

class SeatedDriver : public Component {
public:
    void lateUpdate() override;
};

}  // namespace quarn::vehicle
