#pragma once
// UTF-8 decoding and the cleaning of typed text: control characters and broken sequences dropped,
// length limited in characters.
#include <string>
#include <string_view>
#include <vector>

namespace quarn::utf8 {

// Code points; a broken sequence decodes as U+FFFD.
std::vector<char32_t> decode(std::string_view text);
void append(std::string& out, char32_t codepoint);
std::size_t length(std::string_view text);  // in code points
bool isControl(char32_t c);

struct Cleaned {
    std::string text;
    bool rejected = false;  // a control character or a broken sequence was dropped
    bool cut = false;       // the limit stopped the text
};

// Appends the typed text to current, keeping at most limit code points (0: no limit).
Cleaned appendTyped(std::string_view current, std::string_view typed, std::size_t limit);
// Drops the last code point.
std::string dropLast(std::string_view text);

}  // namespace quarn::utf8
