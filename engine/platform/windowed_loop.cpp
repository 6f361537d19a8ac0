#include "engine/platform/windowed_loop.h"

#include "engine/core/world.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace quarn {

namespace {

class RealClock {
public:
    // Seconds since the previous call (0 the first time).
    double lap() {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Zero marks the first call, so time spent before the loop does not count towards the
        // first frame.
        const double seconds = last_ ? double(now - last_) / double(SDL_GetPerformanceFrequency()) : 0.0;
        last_ = now;
        return seconds;
    }

private:
    Uint64 last_ = 0;
};

// In the browser the page only shows a frame and takes events between our frames: give it the thread
// back until its next animation frame (the build unwinds and rewinds this loop's stack to do so).
#ifdef __EMSCRIPTEN__
EM_ASYNC_JS(void, yieldToBrowser, (), { await new Promise(function(resume) { requestAnimationFrame(resume); }); });
#else
void yieldToBrowser() {}
#endif

}  // namespace

void runWindowedLoop(World& world, Window& window, const WindowedLoopHooks& hooks) {
    RealClock clock;
    glm::ivec2 size = window.drawableSize();
    if (hooks.onResize) hooks.onResize(size);
    while (!world.quitRequested()) {
        if (!window.pollEvents(hooks.onEvent)) {
            world.requestQuit(0);
            break;
        }
        if (const glm::ivec2 now = window.drawableSize(); now != size) {
            size = now;
            if (hooks.onResize) hooks.onResize(size);
        }
        world.frame(clock.lap());
        window.swapBuffers();
        if (hooks.shouldStop && hooks.shouldStop()) break;
        yieldToBrowser();
    }
}

}  // namespace quarn
