#include "kits/touch/look_zone.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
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
    feedLookAxes();
}

// Whoever reads the engine's look axes sees the drag as mouse travel.
void LookZone::feedLookAxes() const {
    if (Input* input = world().service<Input>()) {
        input->setVirtualAxis("Mouse X", look_.x);
        input->setVirtualAxis("Mouse Y", look_.y);
    }
}

// The drags of a frame arrive before the frame's updates read them; after those, the look is spent.
void LookZone::lateUpdate() {
    if (look_ == glm::vec2(0)) return;
    look_ = glm::vec2(0);
    feedLookAxes();
}

void LookZone::onDisable() {
    look_ = glm::vec2(0);
    feedLookAxes();
    Selectable::onDisable();
}

}  // namespace quarn::touch
