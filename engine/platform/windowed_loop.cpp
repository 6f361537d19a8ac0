/*
 * Drives the world frame by frame: events, size check, world frame, buffer swap, then the stop
 * test. A quit requested inside a frame still lets that frame be shown, while closing the window
 * ends the loop before another one runs.
 */
#include "engine/platform/windowed_loop.h"

#include "engine/core/world.h"

#include <SDL.h>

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
    }
}

}  // namespace quarn
