#pragma once
// Where the game's content (scenes, catalogues, settings) is read from: a world service the app sets.
#include <string>
#include <string_view>

namespace quarn {

struct ContentFolder {
    std::string root;
    std::string file(std::string_view relative) const { return root + "/" + std::string(relative); }
};

}  // namespace quarn
