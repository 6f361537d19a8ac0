#pragma once
// A prefab file as the loader reads it: one object in the scene-file object format, kept with its
// text so that errors inside it can name a line.
#include <nlohmann/json.hpp>

#include <string>

namespace quarn {

struct PrefabFile {
    std::string name;  // as scene files write it: "prefabs/soldier.json"
    std::string path;  // where it was read from
    std::string text;
    nlohmann::json root;
};

}  // namespace quarn
