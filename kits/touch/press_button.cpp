/*
 * Fires on every touch while the button is interactable, even when another finger is already
 * holding it down.
 */
#include "kits/touch/press_button.h"

namespace quarn::touch {

namespace {
const bool registered = [] {
    reflectComponent<PressButton>("PressButton").inherits<Selectable>().field("onPress", &PressButton::onPress);
    return true;
}();
}  // namespace

void PressButton::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    if (isInteractable()) onPress.invoke();
}

}  // namespace quarn::touch
