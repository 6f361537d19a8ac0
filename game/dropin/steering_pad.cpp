/*
 * Turns the finger's place into a steering vector no longer than 1, writes it to the shared axes
 * and moves the knob to match. Press and drag both end in follow, which may measure from
 * pressedAt_, so the press stores that first. Lifting the finger ends in release.
 */
#include "game/dropin/steering_pad.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/rect_transform.h"
#include "game/dropin/steering_axes.h"

namespace quarn::game::Verrine::SkyDiver {

namespace {
const bool registered = [] {
    reflectComponent<SteeringPad>("SteeringPad")
        .inherits<Selectable>()
        .field("fromTouchPoint", &SteeringPad::fromTouchPoint)
        .field("reach", &SteeringPad::reach)
        .field("knob", &SteeringPad::knob);
    return true;
}();

// Keeps the direction of a longer vector: (3, 4) becomes (0.6, 0.8). A zero vector is returned as
// it is, since normalizing it would divide by zero.
glm::vec2 withinCircle(glm::vec2 v) { return glm::length(v) > 1 ? glm::normalize(v) : v; }
}  // namespace

void SteeringPad::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    pressedAt_ = event.localPosition;
    follow(event);
}

void SteeringPad::drag(const PointerEvent& event) { follow(event); }

void SteeringPad::pointerUp(const PointerEvent& event, bool releasedOver) {
    Selectable::pointerUp(event, releasedOver);
    release();
}

// Hidden at the landing with a finger still on it: the canopy must not keep turning.
void SteeringPad::onDisable() {
    // A pad at rest writes nothing, so it does not wipe steering another control has put on the
    // same axes.
    if (steer_ != glm::vec2(0)) release();
}

void SteeringPad::follow(const PointerEvent& event) {
    const glm::vec2 half = event.localRect.size * 0.5f;
    if (fromTouchPoint) {
        // With a reach of 120, a slide of 60 to the right steers 0.5. The floor of 1 prevents
        // division by zero.
        steer_ = withinCircle((event.localPosition - pressedAt_) / std::max(reach, 1.0f));
    } else {
        const glm::vec2 centre = event.localRect.center();
        // A pad with no width or height has nothing to divide by and steers nowhere.
        steer_ = half.x > 0 && half.y > 0 ? withinCircle((event.localPosition - centre) / half) : glm::vec2(0);
    }
    writeSteering(world(), steer_);
    if (RectTransform* k = knob.get()) k->anchoredPosition = steer_ * half * 0.6f;
}

void SteeringPad::release() {
    steer_ = glm::vec2(0);
    writeSteering(world(), steer_);
    if (RectTransform* k = knob.get()) k->anchoredPosition = glm::vec2(0);
}

}  // namespace quarn::game::Verrine::SkyDiver
