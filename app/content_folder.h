#pragma once
// Where the game's content lives: beside the build (<exe>/../../content), else the source tree's.
#include <string>

namespace quarn::app {

std::string findContentFolder();

}  // namespace quarn::app
