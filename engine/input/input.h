#pragma once
// Named buttons and axes (from content/input.json), keys, mouse and the touch list, per frame.
// Devices feed it through the inject calls; so do tests, the QA driver and the autoplay bot.
#include "engine/core/world.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};  // pixels, y from the bottom of the screen
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

class Input : public FrameStage {
public:
    explicit Input(World& world);
    ~Input() override;
    // Reads the axis and button definitions; false with one error line when the file is bad.
    bool loadBindings(const std::string& path);

    // Buttons marked as debug bindings read as released until these are switched on (a developer's run).
    void setDebugBindings(bool on);
    bool debugBindings() const;

    // Named buttons and axes; an unknown name gives false or 0 and one warning per name.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;
    // Keys by name ("P", "S", "Delete", "Space", "Left Shift", ...); mouse buttons 0 left, 1 right, 2 middle.
    bool getKey(std::string_view key) const;
    bool getKeyDown(std::string_view key) const;
    bool getKeyUp(std::string_view key) const;
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const;  // pixels, y from the bottom

    const std::vector<Touch>& touches() const;
    int touchCount() const { return static_cast<int>(touches().size()); }

    // Virtual axes written by on-screen controls; they merge with the devices' values (the strongest
    // wins) and count at once. Virtual buttons, like device events, count from the next frame.
    void setVirtualAxis(std::string_view name, float value);
    void setVirtualButton(std::string_view name, bool held);

    // --- Device events, applied at the start of the next frame ---
    void injectKey(std::string_view key, bool down);
    void injectMouseButton(int button, bool down);
    void injectMouseMove(glm::vec2 position);
    // A move with its own motion (a locked pointer moves without changing position).
    void injectMouseMotion(glm::vec2 position, glm::vec2 delta);
    void injectMouseScroll(float delta);
    void injectGamepadAxis(std::string_view axis, float value);
    void injectGamepadButton(std::string_view button, bool down);
    void injectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    // Text the keyboard produced (UTF-8, layout and compose keys applied), for the focused text field.
    void injectText(std::string_view utf8);
    // The text typed during the last frame.
    const std::string& typedText() const;
    // Screen size in pixels, for touch coordinates and the UI.
    void setScreenSize(glm::ivec2 size);
    glm::ivec2 screenSize() const;

    Stage stage() const override { return Stage::Input; }
    void beginFrame() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quarn
