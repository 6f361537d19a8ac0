#pragma once
// Content files written by a script open with one field naming it ("generatedBy": "tools/x.py"), so
// whoever edits such a file knows to run the script instead. Every reader accepts the field, as a
// text, at the top of a file and ignores it.
#include <string_view>

namespace quarn {

inline constexpr std::string_view kGeneratedByKey = "generatedBy";
inline constexpr std::string_view kGeneratedByExpected = "expected the text naming the script that wrote the file";

}  // namespace quarn
