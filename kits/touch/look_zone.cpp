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

// The look of the frame, one per world.
struct FrameLook {
    glm::vec2 look{0};
};
}  // namespace

glm::vec2 LookZone::Look(World& world) {
    const auto* frame = world.service<FrameLook>();
    return frame ? frame->look : glm::vec2(0);
}

glm::vec2& LookZone::look() const {
    auto* frame = world().service<FrameLook>();
    return (frame ? *frame : world().addService<FrameLook>()).look;
}

void LookZone::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    lastPosition_ = event.localPosition;
}

void LookZone::drag(const PointerEvent& event) {
    // In the canvas's own units, so a drag across the same share of the screen turns as far on any
    // screen's pixel count.
    look() += (event.localPosition - lastPosition_) * lookPerUnit;
    lastPosition_ = event.localPosition;
    feedLookAxes();
}

// Whoever reads the engine's look axes sees the drag as mouse travel.
void LookZone::feedLookAxes() const {
    if (Input* input = world().service<Input>()) {
        input->setVirtualAxis("Mouse X", look().x);
        input->setVirtualAxis("Mouse Y", look().y);
    }
}

// The drags of a frame arrive before the frame's updates read them; after those, the look is spent.
void LookZone::lateUpdate() {
    if (look() == glm::vec2(0)) return;
    look() = glm::vec2(0);
    feedLookAxes();
}

void LookZone::onDisable() {
    look() = glm::vec2(0);
    feedLookAxes();
    Selectable::onDisable();
}

}  // namespace quarn::touch
