#include "engine/input/input_bindings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace quarn::input_detail {

using nlohmann::json;

std::string normalized(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

namespace {

struct BadFile {
    std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& expected) {
    throw BadFile{where + ": expected " + expected};
}

const json& member(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) fail(where + "/" + key, "a value");
    return object.at(key);
}

std::string text(const json& value, const std::string& where) {
    if (!value.is_string()) fail(where, "a string");
    return value.get<std::string>();
}

std::vector<std::string> names(const json& object, const char* key, const std::string& where) {
    std::vector<std::string> out;
    if (!object.contains(key)) return out;
    const json& list = object.at(key);
    const std::string path = where + "/" + key;
    if (!list.is_array()) fail(path, "a list of names");
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(normalized(text(list[i], path + "/" + std::to_string(i))));
    return out;
}

void number(const json& object, const char* key, const std::string& where, float& into) {
    if (!object.contains(key)) return;
    if (!object.at(key).is_number()) fail(where + "/" + key, "a number");
    into = object.at(key).get<float>();
}

void flag(const json& object, const char* key, const std::string& where, bool& into) {
    if (!object.contains(key)) return;
    if (!object.at(key).is_boolean()) fail(where + "/" + key, "true or false");
    into = object.at(key).get<bool>();
}

std::string optionalName(const json& object, const char* key, const std::string& where) {
    return object.contains(key) ? normalized(text(object.at(key), where + "/" + key)) : std::string();
}

const json& list(const json& root, const char* key) {
    static const json empty = json::array();
    if (!root.contains(key)) return empty;
    if (!root.at(key).is_array()) fail(std::string("/") + key, "a list");
    return root.at(key);
}

ButtonBinding button(const json& entry, const std::string& where) {
    if (!entry.is_object()) fail(where, "an object with a name");
    ButtonBinding b;
    b.name = text(member(entry, "name", where), where + "/name");
    b.keys = names(entry, "keys", where);
    b.gamepad = names(entry, "gamepad", where);
    return b;
}

AxisBinding axis(const json& entry, const std::string& where) {
    if (!entry.is_object()) fail(where, "an object with a name");
    AxisBinding a;
    a.name = text(member(entry, "name", where), where + "/name");
    a.negative = names(entry, "negative", where);
    a.positive = names(entry, "positive", where);
    a.gamepad = optionalName(entry, "gamepad", where);
    a.mouse = optionalName(entry, "mouse", where);
    if (!a.mouse.empty() && a.mouse != "x" && a.mouse != "y" && a.mouse != "wheel")
        fail(where + "/mouse", "\"X\", \"Y\" or \"Wheel\"");
    number(entry, "sensitivity", where, a.sensitivity);
    number(entry, "gravity", where, a.gravity);
    number(entry, "dead", where, a.dead);
    number(entry, "scale", where, a.scale);
    flag(entry, "snap", where, a.snap);
    flag(entry, "invert", where, a.invert);
    return a;
}

}  // namespace

std::optional<Bindings> parseBindings(const std::string& source, std::string& error) {
    json root;
    try {
        root = json::parse(source);
    } catch (const json::parse_error& e) {
        error = e.what();  // names the byte where the text stops being JSON
        return std::nullopt;
    }
    try {
        if (!root.is_object()) fail("/", "an object with \"buttons\" and \"axes\"");
        Bindings bindings;
        const json& buttons = list(root, "buttons");
        for (std::size_t i = 0; i < buttons.size(); ++i)
            bindings.buttons.push_back(button(buttons[i], "/buttons/" + std::to_string(i)));
        const json& axes = list(root, "axes");
        for (std::size_t i = 0; i < axes.size(); ++i) bindings.axes.push_back(axis(axes[i], "/axes/" + std::to_string(i)));
        return bindings;
    } catch (const BadFile& bad) {
        error = bad.message;
        return std::nullopt;
    }
}

}  // namespace quarn::input_detail
