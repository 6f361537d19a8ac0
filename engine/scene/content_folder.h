#pragma once
// Where the game's content (scenes, catalogues, settings) is read from: a world service the app sets.
#include <string>
#include <string_view>

namespace quarn {

struct ContentFolder {
    std::string root;
    std::string file(std::string_view relative) const { return root + "/" + std::string(relative); }
};

// The content folder beside the running program: <dir>/content, <dir>/../share/quarn/content when
// installed, or <dir>/../../content from a build folder; empty when there is none.
std::string contentBesideExecutable();
// The content folder where none is given: the one the QUARN_CONTENT environment variable names when
// it holds content (tests name the source tree's, so a build folder may lie anywhere), else the one
// beside the program.
std::string defaultContentFolder();
// Whether a folder holds the game's content (its scene list).
bool holdsContent(const std::string& folder);

}  // namespace quarn
