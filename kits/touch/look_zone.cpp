#include "kits/touch/look_zone.h"

#include "engine/scene/reflection.h"

namespace quarn::touch {

namespace {
const bool registered = [] {
    reflectComponent<LookZone>("LookZone").inherits<Selectable>().field("unitsPerPixel", &LookZone::unitsPerPixel);
    return true;
}();
}  // namespace

void LookZone::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    lastPosition_ = event.screenPosition;
}

void LookZone::drag(const PointerEvent& event) {
    look_ += (event.screenPosition - lastPosition_) * unitsPerPixel;
    lastPosition_ = event.screenPosition;
}

// The drags of a frame arrive before the frame's updates read them; after those, the look is spent.
void LookZone::lateUpdate() { look_ = glm::vec2(0); }

void LookZone::onDisable() {
    look_ = glm::vec2(0);
    Selectable::onDisable();
}

}  // namespace quarn::touch
