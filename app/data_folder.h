#pragma once
// Where the player's data lives: --data-dir, else $XDG_DATA_HOME/quarn, else ~/.local/share/quarn.
#include <string>

namespace quarn::app {

// Creates the folder when missing; with fresh set, empties it first.
std::string prepareDataFolder(const std::string& requested, bool fresh);

}  // namespace quarn::app
