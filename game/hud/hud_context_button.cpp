// The HUD's context button: one button whose picture and action follow what the player stands next to.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/hud/in_game_ui_manager.h"

namespace quarn::game {

// Added once; the listener reads the current action at each press, so SwitchButton need not touch
// it.
void InGameUiManager::MpButtonAwake() {
    if (Button* button = mpButton.get()) button->onClick.addListener([this] { PerformAction(); });
}

// A type without an entry in buttons changes nothing, so the earlier picture and action stay.
void InGameUiManager::SwitchButton(MpButtonType type, std::function<void()> toPerform) {
    for (const MpButtonObject& entry : buttons) {
        if (entry.Name != type) continue;
        currentButton = type;
        actionToPerform = toPerform;
        if (Button* button = mpButton.get()) {
            if (auto* picture = button->gameObject().getComponent<Image>()) picture->sprite = entry.Image;
            button->gameObject().setActive(true);
        }
    }
}

// Only the type now showing can hide the button, so a late call for one thing does not remove the
// button of another.
void InGameUiManager::HideButton(MpButtonType type) {
    if (type != currentButton) return;
    if (Button* button = mpButton.get()) button->gameObject().setActive(false);
}

// Reads the button's own flag, so it can be true while a parent is hidden.
bool InGameUiManager::showsButton(MpButtonType type) const {
    const Button* button = mpButton.get();
    return button && currentButton == type && button->gameObject().activeSelf();
}

void InGameUiManager::PerformAction() {
    // Empty until the first successful switch, and calling an empty function would throw.
    if (actionToPerform) actionToPerform();
}

}  // namespace quarn::game
