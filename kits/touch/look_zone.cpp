#include "kits/touch/look_zone.h"

#include "engine/scene/reflection.h"

namespace quarn::touch {

namespace {
const bool registered = [] {
    reflectComponent<LookZone>("LookZone").inherits<Selectable>().field("lookPerUnit", &LookZone::lookPerUnit);
    return true;
}();
}  // namespace

void LookZone::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    lastPosition_ = event.localPosition;
}

void LookZone::drag(const PointerEvent& event) {
    // In the canvas's own units, so a drag across the same share of the screen turns as far on any
    // screen's pixel count.
    look_ += (event.localPosition - lastPosition_) * lookPerUnit;
    lastPosition_ = event.localPosition;
}

// The drags of a frame arrive before the frame's updates read them; after those, the look is spent.
void LookZone::lateUpdate() { look_ = glm::vec2(0); }

void LookZone::onDisable() {
    look_ = glm::vec2(0);
    Selectable::onDisable();
}

}  // namespace quarn::touch
