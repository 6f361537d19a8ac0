#pragma once
// Where engine-side readers find a content file: the world's content folder, or the source tree's
// when none was set (tests and tools).
#include <string>
#include <string_view>

namespace quarn {

class World;

std::string contentFilePath(const World& world, std::string_view relative);

}  // namespace quarn
