#pragma once
// The list of scene files by build index (0 start-up, 1 menu, 2 gameplay), read from one file:
// {"scenes": [{"name": "startup", "file": "startup.json"}, ...]}, files relative to the list.
#include <optional>
#include <string>
#include <vector>

namespace quarn {

struct BuildList {
    struct Scene {
        std::string name;
        std::string file;  // resolved against the list's folder
    };
    std::vector<Scene> scenes;

    std::optional<int> indexOf(const std::string& name) const;
};

// The list, or nothing with *error saying what is wrong with the file.
std::optional<BuildList> readBuildList(const std::string& path, std::string* error);

}  // namespace quarn
