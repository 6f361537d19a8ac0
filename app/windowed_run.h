#pragma once
// The windowed run: the same frames as a headless run, on the real clock, drawn and heard.
#include <glm/glm.hpp>

#include <functional>

namespace quarn {
class Window;
class World;
}  // namespace quarn

namespace quarn::app {

struct Options;

// Opens the window (offscreen when there is no display) as the world's first service, so the GL
// context outlives everything drawn with it; null (with the error logged) when none can be made.
Window* openWindow(World& world, glm::ivec2 size);

// Runs frames until the window closes, the game quits or `finished` says so, feeding SDL's events
// to the input service; then writes --screenshot. Returns the exit status (1 when the screenshot fails).
int runWindowed(World& world, Window& window, const Options& options, const std::function<bool()>& finished);

}  // namespace quarn::app
