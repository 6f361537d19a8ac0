#pragma once
// An on-screen steering control for the canopy: a stick whose knob follows the finger from the
// pad's centre, or, with `fromTouchPoint`, a wide area steered by how far the finger has slid from
// where it came down. Either writes the steering axes while held and lets them go on release.
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace quarn {
class RectTransform;
}

namespace quarn::game::Verrine::SkyDiver {

class SteeringPad : public Selectable {
public:
    bool fromTouchPoint = false;
    // Canvas units of slide for full steering, when steering from the touch point.
    float reach = 120;
    Ref<RectTransform> knob;  // optional: shows the steering

    void pointerDown(const PointerEvent& event) override;
    void drag(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool releasedOver) override;
    void onDisable() override;

    glm::vec2 steering() const { return steer_; }

private:
    void follow(const PointerEvent& event);
    void release();

    glm::vec2 pressedAt_{0};
    glm::vec2 steer_{0};
};

}  // namespace quarn::game::Verrine::SkyDiver
