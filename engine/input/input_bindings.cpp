/*
 * Turns the JSON text of the button and axis bindings into a Bindings value, or into one error
 * line. parseBindings lets the DataFile fill the structs, for which the field tables are
 * registered at start-up. check then walks the result, stops at the first bad name or range, and
 * rewrites accepted control names to lower case in place. Both steps report through the same
 * DataFile, which hands over the error at the end.
 */
#include "engine/input/input_bindings.h"

#include "engine/input/control_names.h"
#include "engine/scene/data_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace quarn::input_detail {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 would be as a signed char.
std::string normalized(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

namespace {

// Only the side effect of the initializer matters: it runs before main code can call
// parseBindings. The field names are also the keys in the error paths that check builds, so the
// two must change together.
const bool registered = [] {
    reflectRecord<ButtonBinding>("ButtonBinding")
        .field("name", &ButtonBinding::name)
        .field("keys", &ButtonBinding::keys)
        .field("gamepad", &ButtonBinding::gamepad)
        .field("debug", &ButtonBinding::debug);
    reflectRecord<AxisBinding>("AxisBinding")
        .field("name", &AxisBinding::name)
        .field("negative", &AxisBinding::negative)
        .field("positive", &AxisBinding::positive)
        .field("gamepad", &AxisBinding::gamepad)
        .field("mouse", &AxisBinding::mouse)
        .field("sensitivity", &AxisBinding::sensitivity)
        .field("gravity", &AxisBinding::gravity)
        .field("dead", &AxisBinding::dead)
        .field("scale", &AxisBinding::scale)
        .field("snap", &AxisBinding::snap)
        .field("invert", &AxisBinding::invert);
    reflectRecord<Bindings>("Bindings").field("buttons", &Bindings::buttons).field("axes", &Bindings::axes);
    return true;
}();

// Checks and normalizes control names, so that a misspelt one is an error rather than a binding
// no device ever presses.
class NameCheck {
public:
    explicit NameCheck(DataFile& file) : file_(file) {}

    // Stops at the first bad entry and adds its index to the path: the second key of the first
    // button is reported at /buttons/0/keys/1.
    bool names(std::vector<std::string>& list, const std::string& at, bool (*known)(std::string_view), const char* what) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!name(list[i], fmt::format("{}/{}", at, i), known, what)) return false;
        return true;
    }
    // The known test sees the name as the file spells it, so it must accept any case itself. Lower
    // case is stored only afterwards, which lets the message quote the original spelling.
    bool name(std::string& value, const std::string& at, bool (*known)(std::string_view), const char* what) {
        if (!known(value)) return file_.fail(at, fmt::format("expected {}, found the string \"{}\"", what, value));
        value = normalized(value);
        return true;
    }
    // Asks the file rather than the struct, where a missing name would just look like an empty
    // string.
    bool named(const std::string& at) {
        return file_.has(at + "/name") || file_.fail(at, "expected the key \"name\"");
    }
    // A name bound twice would leave one of the two bindings unread, whichever the lookup finds first.
    bool once(std::set<std::string>& seen, const std::string& name, const std::string& at, const char* what) {
        if (seen.insert(name).second) return true;
        return file_.fail(at, fmt::format("expected each {} once; \"{}\" is bound twice", what, name));
    }
    // Compares exact text, so it must run after names has lowered the entries: "A" and "a" in one
    // list then count as the same key.
    bool eachOnce(const std::vector<std::string>& list, const std::string& at, const char* what) {
        std::set<std::string> seen;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!seen.insert(list[i]).second) return file_.fail(fmt::format("{}/{}", at, i), fmt::format("expected each {} once", what));
        return true;
    }

private:
    DataFile& file_;
};

constexpr const char* kKey = "a key name such as \"A\", \"Left Shift\" or \"Mouse 0\"";
constexpr const char* kPadButton = "a gamepad button name such as \"A\", \"Back\" or \"Left Shoulder\"";
constexpr const char* kPadAxis = "a gamepad axis name such as \"Left X\", \"Right Trigger\" or \"Dpad Y\"";

bool isMouseAxis(std::string_view name) {
    const std::string n = normalized(name);
    return n == "x" || n == "y" || n == "wheel";
}

// The || chains stop at the first failure and their order matters, since later tests rely on
// earlier ones. Buttons and axes have separate sets, so a button and an axis may share a name.
bool check(DataFile& file, Bindings& b) {
    NameCheck c(file);
    std::set<std::string> buttons, axes;
    for (std::size_t i = 0; i < b.buttons.size(); ++i) {
        const std::string at = fmt::format("/buttons/{}", i);
        ButtonBinding& button = b.buttons[i];
        if (!c.named(at) || !c.once(buttons, button.name, at + "/name", "button") ||
            !c.names(button.keys, at + "/keys", isKeyName, kKey) || !c.eachOnce(button.keys, at + "/keys", "key") ||
            !c.names(button.gamepad, at + "/gamepad", isGamepadButtonName, kPadButton))
            return false;
    }
    for (std::size_t i = 0; i < b.axes.size(); ++i) {
        const std::string at = fmt::format("/axes/{}", i);
        AxisBinding& axis = b.axes[i];
        if (!c.named(at) || !c.once(axes, axis.name, at + "/name", "axis") ||
            !c.names(axis.negative, at + "/negative", isKeyName, kKey) ||
            !c.names(axis.positive, at + "/positive", isKeyName, kKey))
            return false;
        // Written as a negated range so that a NaN, for which both comparisons are false, would be
        // refused as well.
        if (!(axis.dead >= 0 && axis.dead < 1)) return file.fail(at + "/dead", "expected a dead zone from 0 to below 1");
        // An empty string means the axis has no such source, so it skips the name test, as it does
        // for the mouse below.
        if (!axis.gamepad.empty() && !c.name(axis.gamepad, at + "/gamepad", isGamepadAxisName, kPadAxis)) return false;
        if (!axis.mouse.empty() && !c.name(axis.mouse, at + "/mouse", isMouseAxis, "\"X\", \"Y\" or \"Wheel\"")) return false;
    }
    return true;
}

}  // namespace

// check runs only on a completely read struct. error is written on failure alone and keeps its old
// content on success.
std::optional<Bindings> parseBindings(const std::string& text, const std::string& source, std::string& error) {
    DataFile file = DataFile::parse(text, source);
    Bindings bindings;
    if (file.read(bindings) && check(file, bindings)) return bindings;
    error = file.firstError();
    return std::nullopt;
}

}  // namespace quarn::input_detail
