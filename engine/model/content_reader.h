#pragma once
// Walks one JSON object of a content file and turns every value that is not what was expected into
// a ContentFileError naming the file and the place. Included only by the readers' .cpp files.
#include "engine/core/color.h"
#include "engine/model/content_file_error.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quarn::content {

using json = nlohmann::json;

// Parses a whole file; a missing file or a JSON syntax error is a ContentFileError too.
json parseFile(const std::string& path);
// "the text \"abc\"", "3.5", "a list": what a value is, for messages.
std::string describe(const json& value);
// "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseHexColour(const std::string& text);

class Reader {
public:
    Reader(const std::string& file, const json& value, std::string pointer);

    [[noreturn]] void fail(const std::string& key, const std::string& message) const;
    std::string at(const std::string& key) const { return pointer_ + "/" + key; }
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }

    const json* find(const std::string& key);
    const json& require(const std::string& key);
    std::string text(const std::string& key, std::optional<std::string> fallback = std::nullopt);
    float number(const std::string& key, std::optional<float> fallback = std::nullopt);
    bool flag(const std::string& key, bool fallback);
    glm::vec3 vec3(const std::string& key, glm::vec3 fallback);
    // A list under the key (empty when absent and not required).
    const json& list(const std::string& key, bool required);
    // Takes the top-level field naming the script that wrote the file, which readers ignore.
    void skipGeneratedBy();
    // A misspelt key would otherwise be ignored silently and its default used.
    void rejectUnknownKeys() const;

private:
    const std::string& file_;
    const json& value_;
    std::string pointer_;
    std::set<std::string> seen_;
};

// The pointer of a list element.
inline std::string element(const std::string& listPointer, std::size_t i) { return listPointer + "/" + std::to_string(i); }

}  // namespace quarn::content
