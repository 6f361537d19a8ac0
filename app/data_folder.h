#pragma once
// Where the player's data lives: --data-dir, else $XDG_DATA_HOME/quarn, else ~/.local/share/quarn.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace quarn::app {

// Whether a name in the data folder is one the game writes there (the preference store and its
// side files and damaged copies, the log, the analytics lines, the navigation mesh cache).
bool writtenByTheGame(std::string_view name);

// Creates the folder when missing. With fresh set, first removes the game's own files from it; a
// folder that holds anything else is refused (one line on err, nothing removed, nothing returned).
std::optional<std::string> prepareDataFolder(const std::string& requested, bool fresh, std::ostream& err);

}  // namespace quarn::app
