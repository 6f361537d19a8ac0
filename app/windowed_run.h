#pragma once
// The windowed run: the same frames as a headless run, on the real clock, drawn and heard.
#include <functional>

namespace quarn {
class World;
}

namespace quarn::app {

struct Options;

// Opens the window (offscreen when there is no display), adds the renderer and the audio services,
// and runs frames until the window closes, the game quits or `finished` says so; then writes
// --screenshot. Returns the exit status (1 when no window can be made or the screenshot fails).
int runWindowed(World& world, const Options& options, const std::function<bool()>& finished);

// The services a headless run keeps in place of the real ones: an inert renderer (quality level,
// no drawing), the clip library and a mixer without a device.
void addHeadlessMediaServices(World& world);

}  // namespace quarn::app
