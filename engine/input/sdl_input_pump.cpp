/*
 * Each SDL event goes through handle to the handler for its device, which renames or rescales it
 * and passes it on to Input. Little is remembered between events: the open controllers, the
 * direction pad, whether the left button is acting as a finger, and the ids of the fingers now
 * down. Positions are flipped against Input's screen size, so window size changes must pass
 * through here too.
 */
#include "engine/input/sdl_input_pump.h"

#include "engine/input/control_names.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace quarn {

// Owns the SDL handles: whatever is still open is closed with the pump. A handle closed earlier
// must leave the list, or it would be closed twice.
struct SdlInputPump::Controllers {
    std::vector<SDL_GameController*> open;
    ~Controllers() {
        for (SDL_GameController* c : open) SDL_GameControllerClose(c);
    }
};

namespace {

// SDL numbers the middle button 2 and the right one 3, the reverse of Input's order, so these are
// mapped by name. Further buttons just shift down: SDL's 4 becomes 3.
int mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return sdlButton - 1;
    }
}

}  // namespace

SdlInputPump::SdlInputPump(Input& input) : input_(input), controllers_(std::make_unique<Controllers>()) {}

// Defined here because unique_ptr needs the complete Controllers type to destroy it.
SdlInputPump::~SdlInputPump() = default;

// With a screen 1080 pixels high, a y of 100 from the top becomes 980 from the bottom.
glm::vec2 SdlInputPump::fromTop(float x, float y) const {
    return {x, static_cast<float>(input_.screenSize().y) - y};
}

// True means the event was of an input kind, even if its handler then dropped it, as with key
// repeats.
bool SdlInputPump::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(e); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: handleMouse(e); return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handleController(e); return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handleFinger(e); return true;
        case SDL_TEXTINPUT: input_.injectText(e.text.text); return true;
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
            input_.setScreenSize({e.window.data1, e.window.data2});
            return true;
        default: return false;
    }
}

void SdlInputPump::handleKey(const SDL_Event& e) {
    // A held key keeps sending key-down events; only the first is a press.
    if (e.key.repeat) return;
    // SDL's key names are ours: "A", "Space", "Left Shift", "Delete", "1", "Escape".
    input_.injectKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
}

void SdlInputPump::handleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEWHEEL) {
        input_.injectMouseScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
        return;
    }
    // Touch screens also report their fingers as a mouse; those arrive once, as fingers.
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        const glm::vec2 at = fromTop(float(e.motion.x), float(e.motion.y));
        // The motion comes from SDL's relative values, not from two positions, so it still works
        // while the pointer is locked. Its y is negated to match the upward axis.
        input_.injectMouseMotion(at, {float(e.motion.xrel), float(-e.motion.yrel)});
        if (mouseFingerDown_) input_.injectTouch(kMouseFinger, TouchPhase::Moved, at);
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const int button = mouseButton(e.button.button);
    input_.injectMouseButton(button, down);
    // Only the left button acts as a finger, and only on a change of state, so Began and Ended
    // stay paired: a second press or a stray release sends no touch.
    if (button != 0 || down == mouseFingerDown_) return;
    mouseFingerDown_ = down;
    input_.injectTouch(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended,
                       fromTop(float(e.button.x), float(e.button.y)));
}

void SdlInputPump::handleController(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device, which is a device index; for a removed one it is an instance id.
        // SDL sends controller events only for opened controllers.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_->open.push_back(c);
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        releaseController(e.cdevice.which);
        return;
    }
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        const char* name = input_detail::gamepadAxisName(e.caxis.axis);
        if (!name) return;
        // The raw range is -32768 to 32767, so the lowest value would land just below -1 without
        // the clamp.
        float value = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
        // SDL's sticks grow downwards; ours, like the screen's y, grow upwards.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;
        input_.injectGamepadAxis(name, value);
        return;
    }
    const char* name = input_detail::gamepadButtonName(e.cbutton.button);
    if (!name) return;
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    input_.injectGamepadButton(name, down);
    // SDL numbers the pad's buttons consecutively as up, down, left, right, which gives indices 0
    // to 3 into dpad_.
    const int pad = e.cbutton.button - SDL_CONTROLLER_BUTTON_DPAD_UP;
    if (pad < 0 || pad > 3) return;
    // The direction pad is also read as two axes.
    dpad_[pad] = down;
    // Opposite directions held together cancel to 0; right alone gives 1, left alone -1.
    input_.injectGamepadAxis("Dpad X", float(dpad_[3]) - float(dpad_[2]));
    input_.injectGamepadAxis("Dpad Y", float(dpad_[0]) - float(dpad_[1]));
}

// A controller pulled out mid-game must not leave its buttons held or its sticks pushed.
void SdlInputPump::releaseController(std::int32_t instance) {
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(instance)) {
        SDL_GameControllerClose(c);
        std::erase(controllers_->open, c);
    }
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* name = input_detail::gamepadButtonName(static_cast<Uint8>(b))) input_.injectGamepadButton(name, false);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        if (const char* name = input_detail::gamepadAxisName(static_cast<Uint8>(a))) input_.injectGamepadAxis(name, 0);
    // A direction left set here would skew the next press: a stale left would cancel a new right
    // to 0.
    std::fill(std::begin(dpad_), std::end(dpad_), false);
    input_.injectGamepadAxis("Dpad X", 0);
    input_.injectGamepadAxis("Dpad Y", 0);
}

// Small ids, reused once a finger lifts, as touch lists usually number them.
std::optional<int> SdlInputPump::fingerFor(std::int64_t sdlFinger, bool began) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    // A motion or lift whose touch-down was not seen gets no id, and handleFinger drops it.
    if (!began) return std::nullopt;
    // Takes the lowest free id: with 0 and 2 in use, the next finger gets 1.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void SdlInputPump::handleFinger(const SDL_Event& e) {
    const glm::ivec2 screen = input_.screenSize();
    // SDL gives finger positions as fractions of the window, so they are scaled to pixels before
    // the flip.
    const glm::vec2 at = fromTop(e.tfinger.x * float(screen.x), e.tfinger.y * float(screen.y));
    const std::optional<int> finger = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
    if (!finger) return;
    const int id = *finger;
    if (e.type == SDL_FINGERDOWN) {
        input_.injectTouch(id, TouchPhase::Began, at);
    } else if (e.type == SDL_FINGERMOTION) {
        input_.injectTouch(id, TouchPhase::Moved, at);
    } else {
        input_.injectTouch(id, TouchPhase::Ended, at);
        // Frees the small id for the next finger.
        fingers_.erase(e.tfinger.fingerId);
    }
}

}  // namespace quarn
