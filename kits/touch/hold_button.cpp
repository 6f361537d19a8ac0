/*
 * Compares the pressed state around the base class's handling, so a further finger on a held
 * button reports nothing.
 */
#include "kits/touch/hold_button.h"

namespace quarn::touch {

namespace {
const bool registered = [] {
    reflectComponent<HoldButton>("HoldButton").inherits<Selectable>().field("onHold", &HoldButton::onHold);
    return true;
}();
}  // namespace

void HoldButton::pointerDown(const PointerEvent& event) {
    // Must be read before the base call takes in this press.
    const bool first = !isPressed();
    Selectable::pointerDown(event);
    if (first && isInteractable()) onHold.invoke(true);
}

void HoldButton::pointerUp(const PointerEvent& event, bool releasedOver) {
    Selectable::pointerUp(event, releasedOver);
    if (!isPressed()) onHold.invoke(false);
}

}  // namespace quarn::touch
