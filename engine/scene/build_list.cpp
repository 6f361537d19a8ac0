/*
 * Parses the list file into scenes whose order in the array is their build index. The read is all
 * or nothing: the first fault ends it with a message naming the file. Whether the scene files
 * exist is not checked here.
 */
#include "engine/scene/build_list.h"

#include "engine/scene/json_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quarn {

// Names are not required to be unique; the first match wins.
std::optional<int> BuildList::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<BuildList> readBuildList(const std::string& path, std::string* error) {
    // Gives every failure the same prefix and return value; a null error just drops the message.
    auto fail = [&](std::string message) -> std::optional<BuildList> {
        if (error) *error = fmt::format("build list '{}': {}", path, message);
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json list;
    if (std::string why; !parseJsonText(text.str(), list, &why)) return fail(why);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        return fail("at the top level: expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
    BuildList out;
    // A list at data/list.json naming a.json gives data/a.json; an absolute file path replaces the
    // folder instead.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const auto& scenes = list["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const auto& s = scenes[i];
        // The type tests come before get<std::string>(), which would throw on another type.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") || !s["file"].is_string())
            return fail(fmt::format("at /scenes/{}: expected {{\"name\": \"...\", \"file\": \"...\"}}", i));
        out.scenes.push_back({s["name"].get<std::string>(), (folder / s["file"].get<std::string>()).string()});
    }
    return out;
}

}  // namespace quarn
