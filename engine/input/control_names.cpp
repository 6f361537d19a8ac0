/*
 * Maps SDL's controller axis and button numbers to display names, and checks whether a name
 * denotes a known key, button or axis. The gamepad checks search the same tables that produce the
 * names, so a name added to a switch is accepted by its check too.
 */
#include "engine/input/control_names.h"

#include "engine/input/input_bindings.h"

#include <SDL.h>

#include <string>

namespace quarn::input_detail {

const char* gamepadAxisName(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return "Left X";
        case SDL_CONTROLLER_AXIS_LEFTY: return "Left Y";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "Right X";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "Right Y";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "Left Trigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "Right Trigger";
        default: return nullptr;
    }
}

const char* gamepadButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "Guide";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Left Stick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Right Stick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Left Shoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Right Shoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Dpad Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Dpad Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Dpad Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Dpad Right";
        default: return nullptr;
    }
}

// Tries the mouse buttons first, then the two extra spellings, then any single character or SDL
// scancode name.
bool isKeyName(std::string_view name) {
    const std::string n = normalized(name);
    // The length test makes n[6] the one digit after "mouse ", so "mouse 4" passes here while
    // "mouse 5" and "mouse 10" do not.
    if (n.size() == 7 && n.starts_with("mouse ") && n[6] >= '0' && n[6] <= '4') return true;
    if (n == "enter" || n == "esc") return true;  // spellings the input reader accepts too
    // A key is named by one character or by its scancode's name; the key map needs no video.
    return n.size() == 1 || SDL_GetScancodeFromName(n.c_str()) != SDL_SCANCODE_UNKNOWN;
}

bool isGamepadButtonName(std::string_view name) {
    const std::string n = normalized(name);
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* known = gamepadButtonName(b); known && normalized(known) == n) return true;
    return false;
}

bool isGamepadAxisName(std::string_view name) {
    const std::string n = normalized(name);
    // These two are not among SDL's axes, so the loop below would not find them.
    if (n == "dpad x" || n == "dpad y") return true;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        if (const char* known = gamepadAxisName(a); known && normalized(known) == n) return true;
    return false;
}

}  // namespace quarn::input_detail
