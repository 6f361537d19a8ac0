#pragma once
// How every JSON file the game reads is parsed: nesting is bounded before the parser runs (the JSON
// library's printing and our readers recurse, and a hostile file must not exhaust the stack), and
// every complaint can name the line and column of the value it is about.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace quarn {

// Arrays and objects nested deeper than this are refused.
inline constexpr std::size_t kMaxJsonNesting = 512;

struct TextPosition {
    std::size_t line = 1, column = 1;
};

// Parses the text into *out. On failure returns false with *error saying where and what, for
// example "not valid JSON: parse error at line 1, column 14: ..." or "line 3, column 9: expected at
// most 512 levels of nested arrays and objects".
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string* error);
// The same, keeping the keys of each object in the file's order.
bool parseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string* error);

// Where the value at a JSON pointer ("/objects/0/name") starts in text that parsed; the start of the
// text when the pointer does not lead into it.
TextPosition positionOf(std::string_view text, std::string_view pointer);

// " (line 3, column 9)": the suffix an error message gets for the value at a pointer.
std::string lineAndColumn(std::string_view text, std::string_view pointer);

}  // namespace quarn
