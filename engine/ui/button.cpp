/*
 * Lets the base finish the release first, then invokes onClick if the pointer came up over a
 * control that is interactable.
 */
#include "engine/ui/button.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<Button>("Button").inherits<Selectable>().field("onClick", &Button::onClick);
    return true;
}();
}  // namespace

void Button::pointerUp(const PointerEvent& event, bool releasedOver) {
    Selectable::pointerUp(event, releasedOver);
    if (releasedOver && isInteractable()) onClick.invoke();
}

}  // namespace quarn
