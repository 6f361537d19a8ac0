#pragma once
// The windowed main loop: world frames on the real clock, window events polled before each frame.
#include "engine/platform/window.h"

namespace quarn {

class World;

struct WindowedLoopHooks {
    PlatformEventHandler onEvent;                 // every SDL event, before the frame that sees it
    std::function<void(glm::ivec2)> onResize;     // drawable size in pixels: at the start and on each change
    std::function<bool()> shouldStop;             // asked after each frame
};

// Runs frames until the window is closed, the world asks to quit or shouldStop says so.
void runWindowedLoop(World& world, Window& window, const WindowedLoopHooks& hooks);

}  // namespace quarn
