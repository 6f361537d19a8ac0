/*
 * Turns the JSON text of a script into a list of steps ready to run, checking the shape of each
 * one up front. loadQaScript() reads the file and hands its text to parseQaScript(), which checks
 * the top level and gives each array element to makeStep(). That finds the one key naming an
 * action in the factories() table, refuses keys the action does not list, and calls its make
 * function, which converts the values with the small readers and builds the step. Readers throw
 * BadStep on a mistake; parseQaScript() turns it into the script's error text and drops all steps.
 */
#include "app/qa_script.h"

#include "engine/input/input.h"
#include "engine/scene/json_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace quarn::app {

namespace {

// Ordered, so that each step prints with its keys as written.
using json = nlohmann::ordered_json;

// A mistake in one step; the loader adds the file and the step's place.
struct BadStep : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads an optional number, 0 or more; whole numbers are accepted too, so 5 reads as 5.0. The
// fallback is returned unchecked.
double seconds(const json& step, const char* key, double fallback) {
    if (!step.contains(key)) return fallback;
    const json& v = step.at(key);
    if (!v.is_number() || v.get<double>() < 0) throw BadStep(fmt::format("'{}' must be a number of seconds, not {}", key, v.dump()));
    return v.get<double>();
}

// what opens the message, so callers pass either a phrase such as "the object path" or a key in
// quotes.
std::string text(const json& v, const char* what) {
    if (!v.is_string()) throw BadStep(fmt::format("{} must be a string, not {}", what, v.dump()));
    return v.get<std::string>();
}

int finger(const json& step) {
    if (!step.contains("finger")) return 0;
    // Goes by how the number is written: 1 is accepted, 1.0 is not.
    if (!step.at("finger").is_number_integer()) throw BadStep("'finger' must be a whole number");
    return step.at("finger").get<int>();
}

glm::vec2 pair(const json& v, const char* what) {
    // The order matters: the size is known to be 2 before v[0] and v[1] are read, because indexing
    // a const array past its end is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw BadStep(fmt::format("{} must be [x, y] in pixels, not {}", what, v.dump()));
    return {v[0].get<float>(), v[1].get<float>()};
}

// [x, y] in pixels, or an object path for the centre of its rectangle.
QaPoint point(const json& v, const char* what) {
    QaPoint p;
    // A path leaves the position at its default, and resolve() in the steps reads the position
    // only when the path is empty.
    if (v.is_string()) p.path = v.get<std::string>();
    else p.position = pair(v, what);
    return p;
}

// Picks the stored type from "as", or without it from how the value is written: 3 becomes an int,
// 3.0 a float, "3" a string. The type matters because expectPref treats int 1 and float 1 as
// different.
PreferenceStore::Value preferenceValue(const json& step, const char* key) {
    if (!step.contains(key)) throw BadStep(fmt::format("'{}' is missing", key));
    const json& v = step.at(key);
    const std::string as = step.contains("as") ? text(step.at("as"), "'as'") : "";
    // With "as": "string" a bare number is refused by text(), not converted.
    if (as == "string" || (as.empty() && v.is_string())) return text(v, fmt::format("'{}'", key).c_str());
    if (!v.is_number()) throw BadStep(fmt::format("'{}' must be a number or a string, not {}", key, v.dump()));
    // "as": "float" also takes a whole number, so 3 can be stored as a float without writing 3.0.
    if (as == "float" || (as.empty() && v.is_number_float())) return v.get<float>();
    if (as == "int" || as.empty()) {
        const double d = v.get<double>();
        // Tested as a double, which holds every 32-bit int exactly, before the conversion that
        // would be undefined out of range. With "as": "int" 3.0 passes as 3, while 3.5 and
        // 2147483648 are refused.
        if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) throw BadStep(fmt::format("{} is not a 32-bit int", v.dump()));
        return std::int32_t(d);
    }
    throw BadStep(fmt::format("'as' must be int, float or string, not \"{}\"", as));
}

// Returned as an int because that is what touchStep() takes; the Touch step casts it back. Without
// "phase" the touch is a Began.
int touchPhase(const json& step) {
    static const std::map<std::string, TouchPhase> phases{{"Began", TouchPhase::Began}, {"Moved", TouchPhase::Moved},
                                                          {"Stationary", TouchPhase::Stationary}, {"Ended", TouchPhase::Ended},
                                                          {"Canceled", TouchPhase::Canceled}};
    const std::string name = step.contains("phase") ? text(step.at("phase"), "'phase'") : "Began";
    auto it = phases.find(name);
    if (it == phases.end()) throw BadStep(fmt::format("'phase' must be Began, Moved, Stationary, Ended or Canceled, not \"{}\"", name));
    return int(it->second);
}

// Gives either an index with an empty name, or -1 with a name. The steps tell the two apart by
// whether the name is empty, which is why an empty string is refused here.
QaScene scene(const json& v) {
    if (v.is_number_integer() && v.get<int>() >= 0) return {v.get<int>(), {}};
    if (v.is_string() && !v.get<std::string>().empty()) return {-1, v.get<std::string>()};
    throw BadStep(fmt::format("a scene is a build index or a scene name, not {}", v.dump()));
}

// The path is the action's own value, as in {"setField": "Player", "component": ...}, while the
// type comes from a key beside it.
QaComponent componentOf(const json& step, const json& path) {
    if (!step.contains("component")) throw BadStep("'component' (a registered component type) is missing");
    return {text(path, "the object path"), text(step.at("component"), "'component'")};
}

std::string required(const json& step, const char* key) {
    if (!step.contains(key)) throw BadStep(fmt::format("'{}' is missing", key));
    return text(step.at(key), fmt::format("'{}'", key).c_str());
}

// Lengths go through seconds() for the same check, so a negative distance or height is refused.
float distance(const json& step, const char* key, float fallback) { return float(seconds(step, key, fallback)); }

// Looks for each of the four comparison keys in turn, so it finds a second one whatever order the
// script wrote them in, and refuses it.
QaComparison comparison(const json& step) {
    static const std::pair<const char*, QaCompare> kinds[] = {
        {"equals", QaCompare::Equals}, {"below", QaCompare::Below}, {"above", QaCompare::Above}, {"near", QaCompare::Near}};
    std::optional<QaComparison> found;
    for (const auto& [key, kind] : kinds) {
        if (!step.contains(key)) continue;
        if (found) throw BadStep("one of 'equals', 'below', 'above' or 'near', not two");
        const json& v = step.at(key);
        // Only "equals" may compare strings, booleans, arrays or objects; the others need an
        // order, hence a number.
        if (kind != QaCompare::Equals && !v.is_number()) throw BadStep(fmt::format("'{}' must be a number, not {}", key, v.dump()));
        // The value is kept as JSON text so that one member can carry any type; holds() parses it
        // again. "within" is read for every kind but matters to "near" alone, with 0.01 when
        // absent.
        found = QaComparison{kind, v.dump(), distance(step, "within", 0.01f)};
    }
    if (!found) throw BadStep("expectField needs 'equals', 'below', 'above' or 'near'");
    return *found;
}

// [x, y, z] in metres, or an object path for the object's position.
QaPlace place(const json& v, const char* what) {
    // A path leaves the position zeroed, and pointOf() ignores it as long as the path is not
    // empty.
    if (v.is_string()) return {v.get<std::string>(), {}};
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw BadStep(fmt::format("{} must be [x, y, z] or an object path, not {}", what, v.dump()));
    return {{}, {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}};
}

MethodArg methodArg(const json& step) {
    // No "arg" gives a default-constructed argument, not an error.
    if (!step.contains("arg")) return {};
    const json& v = step.at("arg");
    if (v.is_boolean()) return v.get<bool>();
    // Integers must be tested before numbers in general, since is_number() is true for both. So 3
    // is passed as an int and 3.0 as a float; a method that wants a float should be given 3.0.
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    throw BadStep(fmt::format("'arg' must be a number, a bool or a string, not {}", v.dump()));
}

struct Action {
    // A plain function pointer, so the lambdas in the table cannot capture anything. step is the
    // whole object and value is what stands under the action's key.
    std::unique_ptr<QaStep> (*make)(const json& step, const json& value);
    std::vector<std::string> options;  // the keys a step of this kind may have besides its action and "note"
};

// The single list of actions, built on the first call and shared afterwards. A new entry must list
// in its options each extra key its lambda reads, or makeStep() refuses the key before the lambda
// runs. An option must not have the name of an action, as it would be taken for a second action.
const std::map<std::string, Action>& factories() {
    static const std::map<std::string, Action> table{
        {"wait", {[](const json& s, const json&) { return waitStep(seconds(s, "wait", 0)); }, {}}},
        {"waitActive", {[](const json& s, const json& v) {
             // The same step as expectActive; only the default time-out differs, 10 s here against
             // a single check there.
             return expectActiveStep(text(v, "the object path"), QaObjectState::Active, seconds(s, "timeout", 10));
         }, {"timeout"}}},
        {"expectActive", {[](const json& s, const json& v) {
             return expectActiveStep(text(v, "the object path"), QaObjectState::Active, seconds(s, "timeout", 0));
         }, {"timeout"}}},
        {"expectInactive", {[](const json& s, const json& v) {
             return expectActiveStep(text(v, "the object path"), QaObjectState::Inactive, seconds(s, "timeout", 0));
         }, {"timeout"}}},
        {"click", {[](const json& s, const json& v) { return clickStep(text(v, "the object path"), finger(s)); }, {"finger"}}},
        {"key", {[](const json&, const json& v) { return keyStep(text(v, "the key name"), std::nullopt); }, {}}},
        {"keyDown", {[](const json&, const json& v) { return keyStep(text(v, "the key name"), true); }, {}}},
        {"keyUp", {[](const json&, const json& v) { return keyStep(text(v, "the key name"), false); }, {}}},
        {"touch", {[](const json& s, const json& v) { return touchStep(point(v, "'touch'"), touchPhase(s), finger(s)); }, {"phase", "finger"}}},
        {"drag", {[](const json& s, const json& v) {
             // Without "to" the drag ends where it started until "by" moves it: from [100, 200] by
             // [0, 50] ends at (100, 250). With both keys, "by" is added to the "to" point.
             QaPoint to = s.contains("to") ? point(s.at("to"), "'to'") : point(v, "'drag'");
             if (s.contains("by")) to.offset = pair(s.at("by"), "'by'");
             else if (!s.contains("to")) throw BadStep("a drag needs 'to' or 'by'");
             return dragStep(point(v, "'drag'"), to, seconds(s, "seconds", 0.25), finger(s));
         }, {"to", "by", "seconds", "finger"}}},
        {"type", {[](const json& s, const json& v) {
             // The type is tested before get<bool>(), which would throw on anything but a boolean.
             return typeStep(text(v, "the text to type"), s.contains("submit") && s.at("submit").is_boolean() && s.at("submit").get<bool>());
         }, {"submit"}}},
        {"setPref", {[](const json& s, const json& v) { return setPreferenceStep(text(v, "the key"), preferenceValue(s, "value")); }, {"value", "as"}}},
        {"expectPref", {[](const json& s, const json& v) {
             // The expected value follows the same "as" rules as setPref, so a pair of steps
             // written alike agrees on the type.
             return expectPreferenceStep(text(v, "the key"), preferenceValue(s, "equals"), seconds(s, "timeout", 0));
         }, {"equals", "as", "timeout"}}},
        {"expectText", {[](const json& s, const json& v) {
             const bool contains = s.contains("contains");
             if (!contains && !s.contains("equals")) throw BadStep("expectText needs 'equals' or 'contains'");
             return expectTextStep(text(v, "the object path"), text(s.at(contains ? "contains" : "equals"), "the text"),
                                   contains ? QaMatch::Contains : QaMatch::Equals, seconds(s, "timeout", 0));
         }, {"equals", "contains", "timeout"}}},
        {"expectLog", {[](const json& s, const json& v) { return expectLogStep(text(v, "the log fragment"), seconds(s, "timeout", 0)); }, {"timeout"}}},
        {"loadScene", {[](const json& s, const json& v) { return loadSceneStep(scene(v), seconds(s, "timeout", 30)); }, {"timeout"}}},
        {"expectScene", {[](const json& s, const json& v) { return expectSceneStep(scene(v), seconds(s, "timeout", 0)); }, {"timeout"}}},
        {"screenshot", {[](const json&, const json& v) { return screenshotStep(text(v, "the PNG path")); }, {}}},
        {"expectField", {[](const json& s, const json& v) {
             return expectFieldStep(componentOf(s, v), required(s, "field"), comparison(s), seconds(s, "timeout", 0));
         }, {"component", "field", "equals", "below", "above", "near", "within", "timeout"}}},
        {"expectNoComponent", {[](const json& s, const json& v) {
             return expectNoComponentStep(componentOf(s, v), seconds(s, "timeout", 0));
         }, {"component", "timeout"}}},
        {"setField", {[](const json& s, const json& v) {
             if (!s.contains("value")) throw BadStep("'value' is missing");
             // Any JSON value is let through as text, with strings keeping their quotes; whether
             // it suits the field is only known when the step writes it.
             return setFieldStep(componentOf(s, v), required(s, "field"), s.at("value").dump());
         }, {"component", "field", "value"}}},
        {"call", {[](const json& s, const json& v) {
             return callStep(componentOf(s, v), required(s, "method"), methodArg(s));
         }, {"component", "method", "arg"}}},
        {"expectPosition", {[](const json& s, const json& v) {
             const bool near = s.contains("near");
             // The two flags are equal when both keys are present or both absent, so one test
             // refuses either mistake.
             if (near == s.contains("awayFrom")) throw BadStep("expectPosition needs 'near' or 'awayFrom'");
             // Each key has its own distance: "within" belongs to "near" and "by" to "awayFrom",
             // both 0.5 m when absent.
             return expectPositionStep(text(v, "the object path"), place(s.at(near ? "near" : "awayFrom"), near ? "'near'" : "'awayFrom'"),
                                       near, distance(s, near ? "within" : "by", 0.5f), seconds(s, "timeout", 0));
         }, {"near", "awayFrom", "within", "by", "timeout"}}},
        {"expectTimeScale", {[](const json& s, const json& v) {
             if (!v.is_number() || v.get<double>() < 0) throw BadStep(fmt::format("the time scale must be a number, 0 or more, not {}", v.dump()));
             return expectTimeScaleStep(v.get<float>(), seconds(s, "timeout", 0));
         }, {"timeout"}}},
        {"expectEvent", {[](const json& s, const json& v) { return expectEventStep(text(v, "the event name"), seconds(s, "timeout", 0)); }, {"timeout"}}},
        {"lookAt", {[](const json& s, const json& v) {
             return lookAtStep(text(v, "the object path"), distance(s, "height", 0));
         }, {"height"}}},
        {"play", {[](const json& s, const json& v) {
             std::string error;
             // The fight is parsed while the script loads, so a bad one is reported before any
             // step has run.
             const auto request = parsePlayRequest(text(v, "the fight"), error);
             if (!request) throw BadStep(error);
             return playStep(*request, seconds(s, "timeout", 30));
         }, {"timeout"}}},
    };
    return table;
}

// The table is a sorted map, so the names in the message come out in alphabetical order.
std::string actionNames() {
    std::string names;
    for (const auto& [name, factory] : factories()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Goes over the keys twice, because options may be written before the action and can only be
// judged once the action is known.
std::unique_ptr<QaStep> makeStep(const json& step) {
    if (!step.is_object()) throw BadStep("a step is an object such as {\"click\": \"Menu/Play\"}");
    const json* value = nullptr;
    const Action* action = nullptr;
    std::string actionName;
    for (const auto& [key, v] : step.items()) {
        auto it = factories().find(key);
        // Not an action, so an option, a note or a mistake; the second loop decides which.
        if (it == factories().end()) continue;
        if (action) throw BadStep(fmt::format("one action per step; this one has '{}' and '{}'", actionName, key));
        // value points into step itself and action into the static table, so both stay valid after
        // the loop.
        action = &it->second, value = &v, actionName = key;
    }
    if (!action) throw BadStep(fmt::format("no action in {}; the actions are {}", step.dump(), actionNames()));
    for (const auto& [key, v] : step.items()) {
        const auto& allowed = action->options;
        if (key != actionName && key != "note" && std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw BadStep(fmt::format("'{}' does not take '{}'", actionName, key));
    }
    return action->make(step, *value);
}

}  // namespace

// All or nothing: the result has either its steps or an error, not a part of the steps. name is
// used in messages only.
QaScript parseQaScript(const std::string& source, const std::string& name) {
    QaScript script;
    json document;
    if (std::string error; !parseJsonText(source, document, &error)) {
        script.error = fmt::format("qa script {}: {}", name, error);
        return script;
    }
    // The order of the tests matters, as at("steps") throws when the key is absent.
    if (!document.is_object() || !document.contains("steps") || !document.at("steps").is_array()) {
        script.error = fmt::format("qa script {}: expected an object with a \"steps\" array", name);
        return script;
    }
    // Unknown keys are refused so that a misspelt one is reported and not silently ignored.
    for (const auto& [key, value] : document.items())
        if (key != "steps" && key != "note") {
            script.error = fmt::format("qa script {}: unknown key '{}' at the top level; a script has \"steps\" and may have a \"note\"",
                                       name, key);
            return script;
        }
    const json& steps = document.at("steps");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            // dump() gives the step on one line with its keys in the written order, which the
            // report shows beside the outcome.
            script.steps.push_back({steps[i].dump(), makeStep(steps[i])});
        } catch (const std::exception& e) {
            // Steps built before the bad one are dropped too. Catching std::exception covers
            // errors from the JSON library as well as BadStep. The index counts from 0, so a
            // mistake in the third step reads /steps/2.
            script.steps.clear();
            script.error = fmt::format("qa script {}: /steps/{}: {}", name, i, e.what());
            return script;
        }
    }
    return script;
}

QaScript loadQaScript(const std::string& path) {
    std::ifstream file(path);
    // Only a file that cannot be opened ends here; an empty one goes on to the parser as empty
    // text.
    if (!file) {
        QaScript script;
        script.error = fmt::format("qa script {}: cannot be read", path);
        return script;
    }
    std::stringstream content;
    content << file.rdbuf();
    return parseQaScript(content.str(), path);
}

}  // namespace quarn::app
