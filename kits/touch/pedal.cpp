#include "kits/touch/pedal.h"

#include "engine/core/time.h"

#include <algorithm>

namespace quarn::touch {

namespace {
const bool registered = [] {
    reflectComponent<Pedal>("Pedal")
        .inherits<Selectable>()
        .field("riseTime", &Pedal::riseTime)
        .field("fallTime", &Pedal::fallTime)
        .field("onValue", &Pedal::onValue);
    return true;
}();

float ramp(float from, float to, float seconds, float dt) {
    if (seconds <= 0) return to;
    const float step = dt / seconds;
    return from < to ? std::min(to, from + step) : std::max(to, from - step);
}
}  // namespace

// Driving controls answer in real time so a paused car does not creep when play resumes.
void Pedal::update() {
    const bool held = isPressed();
    const float next = ramp(value_, held ? 1.0f : 0.0f, held ? riseTime : fallTime, time().unscaledDeltaTime);
    if (next == value_) return;
    value_ = next;
    onValue.invoke(value_);
}

}  // namespace quarn::touch
