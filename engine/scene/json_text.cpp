/*
 * Parses JSON text within a nesting bound, and finds the line and column of a value named by a
 * JSON pointer. The parsed tree is not asked for positions; the text is walked a second time,
 * token by token, when a place is wanted. That walk expects text that has already parsed, since it
 * checks very little itself.
 */
#include "engine/scene/json_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quarn {

namespace {

// Columns count bytes, so a two-byte UTF-8 character moves the column by two. An offset past the
// end gives the position of the end.
TextPosition positionAt(std::string_view text, std::size_t offset) {
    TextPosition p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

// The offset of the first bracket nested deeper than the bound, or npos. Brackets inside strings
// do not count; the text need not be valid JSON (the parser judges that afterwards).
std::size_t tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and expose the brackets that follow it.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// A walker over text known to be valid JSON, to find where a value starts.
class Walker {
public:
    explicit Walker(std::string_view text) : text_(text) {}

    std::size_t offset() const { return at_; }
    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
    }
    bool peek(char c) {
        skipSpace();
        return at_ < text_.size() && text_[at_] == c;
    }
    // Does nothing when the character is not there, which lets the loops ask for a comma after the
    // last member too.
    void expect(char c) {
        if (peek(c)) ++at_;
    }
    // A string's content with the simple escapes undone (enough to compare object keys).
    std::string readString() {
        std::string out;
        expect('"');
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\' && at_ < text_.size()) {
                c = text_[at_++];
                if (c == 'n') c = '\n';
                else if (c == 't') c = '\t';
                else if (c == 'r') c = '\r';
                else if (c == 'b') c = '\b';
                else if (c == 'f') c = '\f';
                else if (c == 'u') {
                    const auto code = std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16);
                    at_ += 4;
                    c = code < 0x80 ? static_cast<char>(code) : '?';
                }
            }
            out += c;
        }
        ++at_;
        return out;
    }
    // Skips one value of any kind, without recursion.
    void skipValue() {
        // Only the bracket depth is tracked: [1, {"a": 2}] goes 1, 2, 1, 0 and stops. Strings are
        // consumed whole, so brackets inside them do not count, and the continue still tests the
        // loop condition, so a string on its own ends the skip at once.
        skipSpace();
        std::size_t depth = 0;
        do {
            if (at_ >= text_.size()) return;
            const char c = text_[at_];
            if (c == '"') {
                readString();
                continue;
            }
            ++at_;
            if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') --depth;
            else if (depth == 0) {  // a number or literal: runs to the next delimiter
                while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos) ++at_;
            }
        } while (depth > 0);
    }
    // Moves to the member or element named by one pointer token; false when there is none.
    bool enter(const std::string& token) {
        // The kind of container decides what the token means: "0" is a key in an object but an
        // index in an array. On success the walker stands on the first character of the value.
        if (peek('{')) {
            ++at_;
            while (!peek('}')) {
                const std::string key = readString();
                expect(':');
                skipSpace();
                if (key == token) return true;
                skipValue();
                expect(',');
            }
            return false;
        }
        if (!peek('[') || token.empty() || token.find_first_not_of("0123456789") != std::string::npos) return false;
        ++at_;
        // Token "2" in [10, 20, 30] skips two values with their commas and stops at 30. An index
        // equal to the element count is caught by the last test, a larger one inside the loop.
        for (std::size_t n = std::stoul(token); n > 0; --n) {
            if (peek(']')) return false;
            skipValue();
            expect(',');
        }
        skipSpace();
        return !peek(']');
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// One pass from left to right keeps the escapes apart: "~01" becomes "~1" and is not unescaped
// again into a slash.
std::string unescapeToken(std::string_view token) {
    std::string out;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '~' && i + 1 < token.size()) {
            out += token[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            out += token[i];
        }
    }
    return out;
}

}  // namespace

namespace {

template <class Json>
bool parseBounded(std::string_view text, Json& out, std::string* error) {
    // Depth is checked before parsing, so no tree deeper than the bound is handed to code that
    // recurses over it, such as the field reader.
    if (const std::size_t deep = tooDeepAt(text); deep != std::string_view::npos) {
        const TextPosition p = positionAt(text, deep);
        if (error) *error = fmt::format("at line {}, column {}: expected at most {} levels of nested arrays and objects", p.line, p.column, kMaxJsonNesting);
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number beyond a double ("1e999")
        std::string what = e.what();
        // Drops the library's tag, such as "[json.exception.parse_error.101] ", and keeps the
        // readable part after it.
        if (const auto bracket = what.find("] "); what.starts_with("[json.exception") && bracket != std::string::npos)
            what = what.substr(bracket + 2);
        if (error) *error = "not valid JSON: " + what;
        return false;
    }
}

}  // namespace

bool parseJsonText(std::string_view text, nlohmann::json& out, std::string* error) { return parseBounded(text, out, error); }

bool parseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
    return parseBounded(text, out, error);
}

TextPosition positionOf(std::string_view text, std::string_view pointer) {
    Walker walker(text);
    walker.skipSpace();
    // Holds the start of the deepest value reached so far. For {"a": [1, 2]} and "/a/7", entering
    // "a" sets it to offset 6, the bracket; index 7 is missing, so the loop ends and the array's
    // position is the answer.
    std::size_t found = walker.offset();
    while (!pointer.empty()) {
        pointer.remove_prefix(1);  // the '/'
        const std::size_t slash = pointer.find('/');
        // The pointer is split at slashes before the token is unescaped, so a "~1" inside a key
        // does not split it.
        if (!walker.enter(unescapeToken(pointer.substr(0, slash)))) break;
        walker.skipSpace();
        found = walker.offset();
        pointer = slash == std::string_view::npos ? std::string_view() : pointer.substr(slash);
    }
    return positionAt(text, found);
}

std::string lineAndColumn(std::string_view text, std::string_view pointer) {
    const TextPosition p = positionOf(text, pointer);
    return fmt::format(" (line {}, column {})", p.line, p.column);
}

}  // namespace quarn
