/*
 * Opens an SDL window with an OpenGL context, or a hidden one on SDL's offscreen driver when asked
 * to or when no display is found. The constructor starts video, sets the context attributes, then
 * makes the window and the context, an order SDL needs because the attributes shape both. Teardown
 * runs the other way, from the destructor or from a constructor that fails halfway.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>

namespace quarn {

namespace {

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

// SDL's video subsystem is reference-counted, so each window holds one reference of its own.
void startVideo(bool offscreen) {
    // Override priority beats an SDL_VIDEODRIVER set in the environment. The hint is reset before
    // the result is checked, so neither success nor failure leaves it behind for a later window.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) throw WindowError(std::string("cannot start video: ") + SDL_GetError());
}

// Desktop GL 3.3 core; in the browser OpenGL ES 3.0, which is WebGL 2.
void requestContextProfile() {
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

Window::Window(const WindowSettings& settings)
    : offscreen_(settings.offscreen || !displayAvailable()) {
    startVideo(offscreen_);
    requestContextProfile();
    Uint32 flags = SDL_WINDOW_OPENGL | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    if (offscreen_) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.size.x, settings.size.y, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string reason = window_ ? "cannot create an OpenGL 3.3 core context: " : "cannot create the window: ";
        // Copied before close(), whose SDL calls may replace the error text.
        const std::string detail = SDL_GetError();
        // A throwing constructor never reaches the destructor, so the window and the video
        // reference are released here.
        close();
        throw WindowError(reason + detail);
    }
    // Some drivers (Xvfb) refuse to change the swap interval; running unsynchronised is harmless.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
}

// Must run once per successful startVideo(): the null checks cover a half-built window, but the
// video reference is dropped unconditionally.
void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr, window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::~Window() { close(); }

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::vec4 Window::safeAreaInsets() const {
#ifdef __EMSCRIPTEN__
    // The page reads the browser's safe-area insets (CSS pixels) and scales them to the canvas.
    float insets[4] = {0, 0, 0, 0};
    // $0 is the array's byte address, and shifting it by 2 gives an index into 4-byte floats:
    // address 1000 starts at HEAPF32[250]. Without insets from the page the zeros stay.
    EM_ASM({
        const q = window.quarn && window.quarn.safeInsets;
        if (!q) return;
        for (let i = 0; i < 4; ++i) HEAPF32[($0 >> 2) + i] = q[i];
    }, insets);
    return {insets[0], insets[1], insets[2], insets[3]};
#else
    return glm::vec4(0);
#endif
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

bool Window::pollEvents(const PlatformEventHandler& handler) {
    bool open = true;
    SDL_Event event;
    // A close request does not end the loop: the queue is still drained and the handler sees the
    // closing event too. The event is reused, so a handler must not keep the pointer.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (handler) handler(&event);
    }
    return open;
}

}  // namespace quarn
