/*
 * Connects a slider to the stored look sensitivity: start() moves the slider to the stored value
 * or a default, and later changes are written from the slider to the store. Without a slider both
 * directions do nothing.
 */
#include "game/state/select_sensitivity.h"

#include "engine/scene/reflection.h"
#include "engine/ui/slider.h"
#include "game/state/game_configuration.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<SelectSensitivity>("SelectSensitivity")
        .field("sensitivityslider", &SelectSensitivity::sensitivityslider)
        .method("OnSensitivityValueChanged", &SelectSensitivity::OnSensitivityValueChanged);
    return true;
}();
}  // namespace

void SelectSensitivity::start() {
    Slider* slider = sensitivityslider.get();
    if (!slider) return;
    // Asking for the key separates a stored 0 from a value never stored; only the latter shows the
    // default of 0.5, which is not written here.
    const bool stored = GameConfiguration::HasKey(GameKey::Sensitivity);
    slider->setValueWithoutNotify(stored ? GameConfiguration::GetFloatGameKeyValue(GameKey::Sensitivity)
                                         : kDefaultSensitivity);
}

// Takes no argument and reads the slider itself, so the slider must already hold its new value
// when this runs.
void SelectSensitivity::OnSensitivityValueChanged() {
    if (const Slider* slider = sensitivityslider.get())
        GameConfiguration::SetFloatGameKeyValue(GameKey::Sensitivity, slider->value);
}

}  // namespace quarn::game
