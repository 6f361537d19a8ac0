/*
 * Settles on one content folder: a chosen folder that fails holdsContent ends the search with an
 * error instead of falling back, and only an empty choice takes the default beside the program.
 */
#include "app/content_folder.h"

#include "engine/scene/content_folder.h"

#include <fmt/core.h>

namespace quarn::app {

std::optional<std::string> findContentFolder(const std::string& chosen) {
    if (!chosen.empty()) {
        if (holdsContent(chosen)) return chosen;
        fmt::print(stderr, "--content {}: no scenes/build_list.json there\n", chosen);
        return std::nullopt;
    }
    std::string beside = defaultContentFolder();
    if (beside.empty()) {
        fmt::print(stderr, "no content folder beside the program; give one with --content DIR\n");
        return std::nullopt;
    }
    return beside;
}

}  // namespace quarn::app
