#pragma once
// Turns polled SDL events into Input's inject calls: keys, mouse (the left button also as finger -1,
// so touch controls work with a mouse), wheel, game controllers and fingers.
#include "engine/input/input.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

union SDL_Event;

namespace quarn {

class SdlInputPump {
public:
    explicit SdlInputPump(Input& input);
    ~SdlInputPump();
    SdlInputPump(const SdlInputPump&) = delete;
    SdlInputPump& operator=(const SdlInputPump&) = delete;

    // Feeds one event; false for events that are not input (the caller handles those).
    bool handle(const SDL_Event& event);
    // The same for the platform layer's opaque event pointer, so callers need no SDL header.
    bool handle(const void* sdlEvent) { return handle(*static_cast<const SDL_Event*>(sdlEvent)); }

    static constexpr int kMouseFinger = -1;

private:
    void handleKey(const SDL_Event& e);
    void handleMouse(const SDL_Event& e);
    void handleController(const SDL_Event& e);
    void handleFinger(const SDL_Event& e);
    void releaseController(std::int32_t instance);
    glm::vec2 fromTop(float x, float y) const;
    std::optional<int> fingerFor(std::int64_t sdlFinger, bool began);

    Input& input_;
    bool mouseFingerDown_ = false;
    bool dpad_[4] = {false, false, false, false};  // up, down, left, right
    std::map<std::int64_t, int> fingers_;           // SDL finger ids to small touch ids
    struct Controllers;
    std::unique_ptr<Controllers> controllers_;
};

}  // namespace quarn
