#pragma once
// The named buttons and axes of content/input.json: which keys, mouse and gamepad controls feed each.
#include <optional>
#include <string>
#include <vector>

namespace quarn::input_detail {

// Control names are compared without regard to case: "Left Shift" and "left shift" are one key.
std::string normalized(std::string_view name);

struct ButtonBinding {
    std::string name;
    std::vector<std::string> keys;     // normalized key names; "mouse 0" .. "mouse 2" are mouse buttons
    std::vector<std::string> gamepad;  // normalized gamepad button names
    bool debug = false;                // a developer's binding: reads as released unless debug bindings are on
};

struct AxisBinding {
    std::string name;
    std::vector<std::string> negative, positive;  // keys, as for buttons
    std::string gamepad;                          // normalized gamepad axis name, or empty
    std::string mouse;                            // "x", "y", "wheel", or empty
    float sensitivity = 3;  // keys: units per second towards the pressed side
    float gravity = 3;      // keys: units per second back to 0 when released
    float dead = 0.001f;    // gamepad: values closer to 0 read 0
    float scale = 1;        // mouse: multiplies the motion in pixels (or wheel notches)
    bool snap = true;       // keys: pressing the opposite side jumps through 0
    bool invert = false;
};

struct Bindings {
    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;
};

// Parses the JSON text; on a bad file (unknown keys and control names included), nothing and one
// error line naming `source`, the place, its line and what was expected.
std::optional<Bindings> parseBindings(const std::string& text, const std::string& source, std::string& error);

}  // namespace quarn::input_detail
