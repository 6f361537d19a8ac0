/*
 * Counts presses and keeps the last layout's matrix and rectangle, from which eventAt turns a
 * screen touch into the control's own coordinates; laidOut stores these before it picks the tint,
 * because isInteractable reads the group flag just set.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"

#include <algorithm>

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
    return true;
}();
}  // namespace

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::pointerDown(const PointerEvent&) { ++pressCount_; }

// A count rather than a flag: with two fingers down, lifting one leaves 1 and the control stays
// pressed. A release without a press stops at 0.
void Selectable::pointerUp(const PointerEvent&, bool) { pressCount_ = std::max(0, pressCount_ - 1); }

void Selectable::laidOut(const glm::mat3& toScreen, const UiRect& rect, bool groupsAllow) {
    toScreen_ = toScreen;
    rect_ = rect;
    groupsAllow_ = groupsAllow;
    // Disabled wins over pressed, so a control switched off under a finger looks disabled.
    if (Graphic* g = targetGraphic.get())
        g->setTint(!isInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor);
}

PointerEvent Selectable::eventAt(int fingerId, glm::vec2 screen) const {
    const glm::vec3 local = glm::inverse(toScreen_) * glm::vec3(screen, 1);
    return {fingerId, screen, glm::vec2(local), rect_};
}

}  // namespace quarn
