/*
 * Serves the shell's preference commands: it opens the store in the given data folder, does one
 * job and returns an exit status. The command's shape is checked before the store is constructed,
 * so a wrong verb or argument count ends with the usage text alone. Requested values and
 * complaints go to separate streams, so a script can read a value without filtering. Only a set
 * asks the store to change, and it reports success only after the save.
 */
#include "app/prefs_tool.h"
#include "app/whole_number.h"

#include "engine/prefs/preference_store.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

namespace quarn::app {

namespace {

constexpr const char* kUsage = "usage: quarn prefs dump | get KEY | set KEY int|float|string VALUE [--data-dir DIR]";

// Floats in the shortest text that reads back as the same float.
std::string valueText(const PreferenceStore::Value& v) {
    return std::visit([](const auto& x) { return fmt::format("{}", x); }, v);
}

// The array is indexed by the variant's alternative, so its order must follow the order of types
// in PreferenceStore::Value; a further alternative without a name here would read past the end.
const char* typeName(const PreferenceStore::Value& v) {
    static constexpr const char* names[] = {"int", "float", "string"};
    return names[v.index()];
}

// On failure out keeps what it held, which in set() is an uninitialised variable, so callers may
// read it only after a true result.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    const std::optional<T> number = wholeNumber<T>(text);
    if (number) out = *number;
    return number.has_value();
}

// A key or a text as one field of a dump row: tabs and line breaks, which would end the field or
// the row, are written as escapes, and so is the escape character itself.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            // Doubling the backslash keeps rows reversible: a backslash followed by a t comes out
            // as \\t, a real tab as \t.
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// A key the dump can show as it is: not empty, no tab, no line break.
bool plainKey(std::string_view key) { return !key.empty() && key.find_first_of("\t\n\r") == std::string_view::npos; }

int dump(PreferenceStore& store, std::ostream& out) {
    for (const auto& e : store.entries())
        out << escaped(e.key) << '\t' << typeName(e.value) << '\t' << escaped(valueText(e.value)) << '\n';
    return 0;
}

// Prints the bare value, unescaped unlike a dump, so a string with line breaks covers several
// lines.
int get(PreferenceStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
    for (const auto& e : store.entries()) {
        if (e.key != key) continue;
        out << valueText(e.value) << '\n';
        return 0;
    }
    err << fmt::format("quarn prefs: no key '{}'\n", escaped(key));
    return 1;
}

int set(PreferenceStore& store, const std::string& key, const std::string& type, const std::string& value,
        std::ostream& err) {
    // The comma operator writes the message first and then makes 2 the returned status.
    if (!plainKey(key)) return err << "quarn prefs: a key must not be empty or hold a tab or a line break\n", 2;
    bool stored = false;
    if (type == "int") {
        std::int32_t v;
        if (!parseWhole(value, v)) return err << fmt::format("quarn prefs: '{}' is not a 32-bit int\n", value), 2;
        stored = store.setInt(key, v);
    } else if (type == "float") {
        float v;
        // The parse runs first, so isfinite reads a set value; infinities and NaN are refused
        // here.
        if (!parseWhole(value, v) || !std::isfinite(v)) return err << fmt::format("quarn prefs: '{}' is not a float\n", value), 2;
        stored = store.setFloat(key, v);
    } else if (type == "string") {
        stored = store.setString(key, value);
    } else {
        err << fmt::format("quarn prefs: unknown type '{}': expected int, float or string\n", type);
        return 2;
    }
    // A refused change skips the save; either failure reports the store's last error.
    if (stored && store.save()) return 0;
    err << fmt::format("quarn prefs: '{}' was not stored: {}\n", escaped(key), store.lastError());
    return 1;
}

}  // namespace

int runPrefsTool(const std::vector<std::string>& command, const std::string& dataFolder, Log& log, std::ostream& out,
                 std::ostream& err) {
    const std::string verb = command.empty() ? "dump" : command[0];
    const std::size_t args = command.empty() ? 0 : command.size() - 1;
    // The verb itself is not counted: "set volume float 0.5" has four words and three arguments.
    const bool fits = (verb == "dump" && args == 0) || (verb == "get" && args == 1) || (verb == "set" && args == 3);
    if (!fits) {
        err << "quarn prefs: " << kUsage << '\n';
        return 2;
    }
    PreferenceStore store(dataFolder, log);
    if (verb == "dump") return dump(store, out);
    if (verb == "get") return get(store, command[1], out, err);
    return set(store, command[1], command[2], command[3], err);
}

}  // namespace quarn::app
