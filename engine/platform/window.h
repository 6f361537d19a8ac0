#pragma once
// The game's window (or an offscreen surface when there is no display) with an OpenGL 3.3 core
// context current on the calling thread. SDL stays behind this header.
#include <glm/glm.hpp>

#include <functional>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace quarn {

struct WindowSettings {
    std::string title = "quarn";
    glm::ivec2 size{1280, 720};
    bool resizable = true;
    // Draw into an offscreen EGL surface (SDL's offscreen video driver): no display server needed.
    // Chosen anyway when neither DISPLAY nor WAYLAND_DISPLAY is set and SDL_VIDEODRIVER names nothing.
    bool offscreen = false;
    bool vsync = true;

    // An unsynchronised offscreen surface of this size: tests, benchmarks and screenshots.
    static WindowSettings offscreenOf(glm::ivec2 size) { return {"quarn", size, false, true, false}; }
};

// Called with a `const SDL_Event*` for every event the window polls; modules that may include SDL cast it.
using PlatformEventHandler = std::function<void(const void* sdlEvent)>;

// Thrown when no window or no OpenGL 3.3 core context can be made; what() says why.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// As a world service, add it before the Renderer so that the context outlives the GPU objects.
class Window {
public:
    explicit Window(const WindowSettings& settings);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Size of the drawable surface in pixels (differs from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    // Pixels of the drawable surface a notch or rounded corner may hide, as left, right, top,
    // bottom; all 0 on a desktop window.
    glm::vec4 safeAreaInsets() const;
    bool offscreen() const { return offscreen_; }
    void swapBuffers();
    // Hands every pending event to the handler; false once the user asked to close the window.
    bool pollEvents(const PlatformEventHandler& handler);

private:
    void close();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool offscreen_ = false;
};

}  // namespace quarn
