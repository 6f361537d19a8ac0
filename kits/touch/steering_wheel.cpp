#include "kits/touch/steering_wheel.h"

#include "engine/core/time.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::touch {

namespace {
const bool registered = [] {
    reflectComponent<SteeringWheel>("SteeringWheel")
        .inherits<Selectable>()
        .field("maxAngle", &SteeringWheel::maxAngle)
        .field("returnSpeed", &SteeringWheel::returnSpeed)
        .field("onValue", &SteeringWheel::onValue);
    return true;
}();

// The shortest signed turn from one bearing to another, in degrees.
float turnBetween(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}
}  // namespace

float SteeringWheel::bearing(const PointerEvent& event) const {
    // Measured on screen round the pivot, which the wheel turns about: its own space turns with it.
    const RectTransform* rect = gameObject().getComponent<RectTransform>();
    const glm::vec2 centre = rect ? glm::vec2(rect->toScreen() * glm::vec3(0, 0, 1)) : event.screenPosition;
    const glm::vec2 fromCentre = event.screenPosition - centre;
    return glm::degrees(std::atan2(fromCentre.y, fromCentre.x));
}

void SteeringWheel::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    lastBearing_ = bearing(event);
}

void SteeringWheel::drag(const PointerEvent& event) {
    const float now = bearing(event);
    // Screen angles grow anticlockwise; turning the wheel clockwise steers right.
    setAngle(angle_ - turnBetween(lastBearing_, now));
    lastBearing_ = now;
}

void SteeringWheel::update() {
    if (isPressed() || angle_ == 0) return;
    const float back = returnSpeed * time().unscaledDeltaTime;
    setAngle(angle_ > 0 ? std::max(0.0f, angle_ - back) : std::min(0.0f, angle_ + back));
}

void SteeringWheel::setAngle(float degrees) {
    const float clamped = std::clamp(degrees, -maxAngle, maxAngle);
    if (clamped == angle_) return;
    angle_ = clamped;
    transform().setLocalEulerAngles({0, 0, -angle_});
    onValue.invoke(value());
}

}  // namespace quarn::touch
