#pragma once
// The names devices give their controls, as content/input.json spells them: what the event pump
// reports and what a binding may name. Compared without regard to case.
#include <string_view>

namespace quarn::input_detail {

// The name of a game controller's axis or button by SDL's number; nullptr for one the game ignores.
const char* gamepadAxisName(int axis);
const char* gamepadButtonName(int button);

bool isKeyName(std::string_view name);  // a keyboard key, or "Mouse 0" to "Mouse 4"
bool isGamepadButtonName(std::string_view name);
bool isGamepadAxisName(std::string_view name);  // the sticks, the triggers, "Dpad X" and "Dpad Y"

}  // namespace quarn::input_detail
