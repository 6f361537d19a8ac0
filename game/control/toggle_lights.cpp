/*
 * Each frame this copies three hold flags from the input record, reached through the QuarnManager
 * instance, onto the colours of three images. It stores no state of its own, so the lights follow
 * the record whichever control changed a flag.
 */
#include "game/control/toggle_lights.h"

#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "game/control/input_control.h"
#include "game/control/quarn_manager.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<ToggleLights>("ToggleLights")
        .field("aim", &ToggleLights::aim)
        .field("crouch", &ToggleLights::crouch)
        .field("prone", &ToggleLights::prone)
        .field("onColor", &ToggleLights::onColor)
        .field("offColor", &ToggleLights::offColor);
    return true;
}();
}  // namespace

void ToggleLights::update() {
    const QuarnManager* bridge = QuarnManager::Instance.get();
    const InputControl* record = bridge ? bridge->defaultInput.get() : nullptr;
    // Without a bridge or a record the images keep the colours they had.
    if (!record) return;
    auto light = [this](const Ref<Image>& image, bool on) {
        if (Image* i = image.get()) i->color = on ? onColor : offColor;
    };
    light(aim, record->zoomHold);
    light(crouch, record->crouchHold);
    light(prone, record->proneHold);
}

}  // namespace quarn::game
