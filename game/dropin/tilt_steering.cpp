#include "game/dropin/tilt_steering.h"

#include "engine/core/world.h"
#include "engine/input/accelerometer.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/ui/rect_transform.h"
#include "game/dropin/steering_axes.h"

#include <cmath>

namespace quarn::game::Verrine::SkyDiver {

namespace {
const bool registered = [] {
    reflectComponent<TiltSteering>("TiltSteering")
        .field("fullTilt", &TiltSteering::fullTilt)
        .field("knob", &TiltSteering::knob)
        .field("knobTravel", &TiltSteering::knobTravel);
    return true;
}();
}  // namespace

// Level, gravity points into the screen; tipping the device's right edge down pulls it right, and
// tipping its top edge away from the player pulls it up the screen, which steers forward.
glm::vec2 TiltSteering::steeringFrom(glm::vec3 gravity) const {
    const float length = glm::length(gravity);
    if (length <= 0) return glm::vec2(0);
    const float full = std::sin(glm::radians(std::clamp(fullTilt, 1.0f, 90.0f)));
    return glm::clamp(glm::vec2(gravity.x, gravity.y) / (length * full), glm::vec2(-1), glm::vec2(1));
}

void TiltSteering::update() {
    if (std::optional<glm::vec3> gravity = Accelerometer::of(world()).gravity()) {
        writeSteering(world(), steeringFrom(*gravity));
        steered_ = true;
    }
    auto* input = world().service<Input>();
    if (RectTransform* k = knob.get(); k && input)
        k->anchoredPosition = glm::vec2(input->getAxis(kSteerSideways), input->getAxis(kSteerForward)) * knobTravel;
}

void TiltSteering::onDisable() {
    if (steered_) writeSteering(world(), glm::vec2(0));
    steered_ = false;
}

}  // namespace quarn::game::Verrine::SkyDiver
