/*
 * Parses JSON content files and hands out their values with type checks, throwing a
 * ContentFileError at the first one that does not fit. A Reader wraps one object, and its getters
 * look keys up through find, which also records them in seen_. rejectUnknownKeys compares the
 * object with that record, so it must run after the last getter. A Reader holds references to the
 * file name and the JSON value, and both must outlive it.
 */
#include "engine/model/content_reader.h"

#include "engine/scene/generated_by.h"
#include "engine/scene/json_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace quarn::content {

namespace {

// Finite and within a float's range: a larger double would turn into infinity on the way in.
bool isFloat(const json& value) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // 1e39 is a finite double but lies beyond the largest float, about 3.4e38, so it is refused.
    return std::isfinite(d) && std::abs(d) <= std::numeric_limits<float>::max();
}

}  // namespace

json parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentFileError(path, "", "cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    json document;
    // Bounded nesting, and numbers beyond a double refused rather than thrown past the reader.
    if (std::string error; !parseJsonText(text.str(), document, &error))
        throw ContentFileError(path, "", error.starts_with("not valid") ? "is " + error : error);
    return document;
}

std::string describe(const json& value) {
    if (value.is_string()) return "the text " + value.dump();
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    // Numbers, booleans and null get here. Anything over 40 characters is cut to 37 plus three
    // dots, which keeps messages short.
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::optional<Color> parseHexColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            const int digit = ch >= '0' && ch <= '9' ? ch - '0'
                            : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                            : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        // Two hex digits give 0 to 255, scaled to 0 to 1: "#ff8000" becomes 1, about 0.502, 0,
        // with alpha 1.
        channels[c] = value / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Reader::Reader(const std::string& file, const json& value, std::string pointer)
    : file_(file), value_(value), pointer_(std::move(pointer)) {
    if (!value_.is_object()) throw ContentFileError(file_, pointer_, "expected an object, found " + describe(value_));
}

// An empty key blames the object itself instead of one of its members.
void Reader::fail(const std::string& key, const std::string& message) const {
    throw ContentFileError(file_, key.empty() ? pointer_ : at(key), message);
}

// Records the key even when it is absent, so a bare call is enough to make a key acceptable to
// rejectUnknownKeys. The returned pointer leads into the caller's JSON document.
const json* Reader::find(const std::string& key) {
    seen_.insert(key);
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

const json& Reader::require(const std::string& key) {
    if (const json* v = find(key)) return *v;
    fail(key, "is missing");
}

// Passing a fallback is what makes the key optional. Without one, require throws on a missing key,
// so *fallback is reached only when it is set. A key that is present with the wrong type, null
// included, is an error and never takes the fallback.
std::string Reader::text(const std::string& key, std::optional<std::string> fallback) {
    const json* v = fallback ? find(key) : &require(key);
    if (!v) return *fallback;
    if (!v->is_string()) fail(key, "expected a text, found " + describe(*v));
    return v->get<std::string>();
}

float Reader::number(const std::string& key, std::optional<float> fallback) {
    const json* v = fallback ? find(key) : &require(key);
    if (!v) return *fallback;
    if (!isFloat(*v)) fail(key, "expected a number, found " + describe(*v));
    return v->get<float>();
}

bool Reader::flag(const std::string& key, bool fallback) {
    const json* v = find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "expected true or false, found " + describe(*v));
    return v->get<bool>();
}

// The fallback replaces the vector as a whole; a list with two numbers is an error, not a partial
// override.
glm::vec3 Reader::vec3(const std::string& key, glm::vec3 fallback) {
    const json* v = find(key);
    if (!v) return fallback;
    const bool ok = v->is_array() && v->size() == 3 &&
                    std::all_of(v->begin(), v->end(), isFloat);
    if (!ok) fail(key, "expected a list of three numbers, found " + describe(*v));
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

const json& Reader::list(const std::string& key, bool required) {
    // Static, so that the reference returned for an absent list stays valid after the call.
    static const json empty = json::array();
    const json* v = required ? &require(key) : find(key);
    if (!v) return empty;
    if (!v->is_array()) fail(key, "expected a list, found " + describe(*v));
    return *v;
}

// Goes through find so that the key counts as seen, and therefore has to come before
// rejectUnknownKeys.
void Reader::skipGeneratedBy() {
    const std::string key(kGeneratedByKey);
    if (const json* v = find(key); v && !v->is_string()) fail(key, std::string(kGeneratedByExpected));
}

void Reader::rejectUnknownKeys() const {
    for (const auto& [key, _] : value_.items())
        if (!seen_.count(key)) fail(key, "is not a known key here");
}

}  // namespace quarn::content
