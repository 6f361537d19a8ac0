#pragma once
// The buttons whoever runs the bot wants tapped on the HUD's dialogs instead of the first one, in
// order, by their labels: "Home" on an end screen, or "Quit" then "Yes" from the pause menu. A wish
// whose label the dialog showing lacks waits for a later dialog.
#include <deque>
#include <string>

namespace quarn {
class World;
}

namespace quarn::app::autoplay {

struct ButtonWishes {
    std::deque<std::string> labels;

    // The dialog button to tap now: the one labelled as the first wish if the dialog shows it, else the first.
    std::string buttonToTap(World& world) const;
    // The button at `path` was tapped: the wish it answered is used up.
    void tapped(World& world, const std::string& path);
};

// The dialog's first button, the one tapped when nobody wishes otherwise.
extern const char* const kFirstDialogButton;

}  // namespace quarn::app::autoplay
