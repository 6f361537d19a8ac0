/*
 * Flips its state when a finger is released over it, and brings the check graphic in line before
 * layout, so direct writes to isOn show as well, without notifying.
 */
#include "engine/ui/toggle.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<Toggle>("Toggle")
        .inherits<Selectable>()
        .field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
    return true;
}();
}  // namespace

void Toggle::setIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    onValueChanged.invoke(on);
}

void Toggle::pointerUp(const PointerEvent& event, bool releasedOver) {
    // Runs first so the press count drops even when the release is elsewhere.
    Selectable::pointerUp(event, releasedOver);
    if (releasedOver && isInteractable()) setIsOn(!isOn);
}

void Toggle::beforeLayout() {
    if (Graphic* check = graphic.get(); check && check->enabled() != isOn) check->setEnabled(isOn);
}

}  // namespace quarn
