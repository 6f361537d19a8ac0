/*
 * Matches the front wish against the labels the three dialog buttons show now, to choose the path
 * to tap and, once it is tapped, to drop that wish.
 */
#include "app/autoplay/button_wishes.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

#include <array>

namespace quarn::app::autoplay {

const char* const kFirstDialogButton = "InGameUi/Popup/Dialog/Buttons/Button1";

namespace {

constexpr std::array<const char*, 3> kDialogButtons{kFirstDialogButton, "InGameUi/Popup/Dialog/Buttons/Button2",
                                                    "InGameUi/Popup/Dialog/Buttons/Button3"};

// A dialog button's label is the text of its first child; a hidden button has none.
std::string labelOf(World& world, const char* path) {
    GameObject* button = world.find(path);
    if (!button || !button->activeInHierarchy()) return {};
    const Text* label = button->getComponentInChildren<Text>();
    return label ? label->text : std::string();
}

}  // namespace

std::string ButtonWishes::buttonToTap(World& world) const {
    if (labels.empty()) return kFirstDialogButton;
    // Buttons are tried in order, so if two carry the wished label the earlier one is tapped.
    for (const char* path : kDialogButtons)
        if (labelOf(world, path) == labels.front()) return path;
    return kFirstDialogButton;
}

void ButtonWishes::tapped(World& world, const std::string& path) {
    // The label is read again here, so call this while the button still shows it; tapping the
    // fallback button leaves the wish queued.
    if (!labels.empty() && labelOf(world, path.c_str()) == labels.front()) labels.pop_front();
}

}  // namespace quarn::app::autoplay
