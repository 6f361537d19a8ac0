#pragma once
// The game's start: the world's services, then the start-up scene.
#include <string>

namespace quarn {
class World;
}

namespace quarn::app {

// Adds the preference store and the scene manager, then loads build-index scene 0 synchronously;
// false (with the error in the world's log) when that scene cannot be loaded.
bool bootGame(World& world, const std::string& dataFolder, const std::string& contentFolder);

}  // namespace quarn::app
