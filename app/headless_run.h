#pragma once
// The headless run: frames on a virtual clock, nothing drawn or heard.
#include <functional>

namespace quarn {
class World;
}

namespace quarn::app {

// Runs frames of frameTime virtual seconds until `finished` says so, then quits the world.
// Nobody watches a headless run, so a scene that cannot load ends it (its error is in the log).
// Returns the exit status: the world's, or 1 after a scene failed to load.
int runHeadless(World& world, double frameTime, const std::function<bool()>& finished);

}  // namespace quarn::app
