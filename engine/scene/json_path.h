#pragma once
// Where a value sits in a scene file: a chain of keys and indices on the stack, rendered as a
// JSON pointer only when an error needs it, so the loader pays nothing for it on good files.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace quarn::scene_detail {

class JsonPath {
public:
    JsonPath() = default;
    // A root that stands for an already rendered pointer (an object found in an earlier pass).
    explicit JsonPath(std::string_view renderedPrefix) : prefix_(renderedPrefix) {}
    JsonPath operator/(std::string_view key) const { return JsonPath(this, key, kNoIndex); }
    JsonPath operator/(std::size_t index) const { return JsonPath(this, {}, index); }
    // "/objects/0/components/1/fields/speed"; empty for the whole document.
    std::string pointer() const;

private:
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    JsonPath(const JsonPath* parent, std::string_view key, std::size_t index) : parent_(parent), key_(key), index_(index) {}
    const JsonPath* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = kNoIndex;
    std::string_view prefix_;
};

// A scene file that does not say what the loader expects, at a JSON pointer.
class SceneFileError : public std::exception {
public:
    // placed: the message tells of a place inside a prefab the pointer's object places, line included.
    SceneFileError(std::string pointer, std::string message, bool placed = false)
        : pointer_(std::move(pointer)), message_(std::move(message)), placed_(placed) {}
    SceneFileError(const JsonPath& at, std::string message) : SceneFileError(at.pointer(), std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& pointer() const { return pointer_; }
    bool placed() const { return placed_; }
    // The one line the player's log gets: file, place, and what was expected there.
    std::string describe(const std::string& file, std::string_view kind = "scene file") const;

private:
    std::string pointer_, message_;
    bool placed_ = false;
};

}  // namespace quarn::scene_detail
