#pragma once
// Where the game's content lives: the folder given on the command line, else the default one (see
// defaultContentFolder).
#include <optional>
#include <string>

namespace quarn::app {

// The folder, or nothing after one line on standard error saying why there is none.
std::optional<std::string> findContentFolder(const std::string& chosen);

}  // namespace quarn::app
