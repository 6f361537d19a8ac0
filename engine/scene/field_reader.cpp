/*
 * Turns parsed JSON values into typed memory, choosing the conversion by the field's kind and
 * throwing SceneFileError with the value's place when they do not match. read is the hub: records
 * and arrays call it again for each member or element, with the path one step longer. Paths to
 * objects are not looked up here; references and call targets go to the pending list, so the
 * memory they were read into must stay where it is until that list is resolved. Without a report
 * callback the first error ends the read, and members read before it keep their new values.
 */
#include "engine/scene/field_reader.h"

#include "engine/core/math.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace quarn::scene_detail {

using nlohmann::json;

// Strings are cut to their first 40 bytes plus "..." so that an error stays one readable line.
// Numbers, booleans and null are shown as JSON spells them.
std::string describeJson(const json& value) {
    switch (value.type()) {
        case json::value_t::string: {
            const auto& s = value.get_ref<const std::string&>();
            return fmt::format("the string \"{}\"", s.size() > 40 ? s.substr(0, 40) + "..." : s);
        }
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::discarded: return "nothing";
        default: return value.dump();
    }
}

// Only unknown keys are refused; an allowed key that is absent is not an error here, so callers
// check for required keys themselves.
void checkKeys(const json& object, std::span<const std::string_view> allowed, const JsonPath& at) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::string names;
        for (auto k : allowed) names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", k);
        throw SceneFileError(at / key, fmt::format("expected one of {}; found \"{}\"", names, key));
    }
}

namespace {

[[noreturn]] void expected(const JsonPath& at, std::string_view what, const json& found) {
    throw SceneFileError(at, fmt::format("expected {}, found {}", what, describeJson(found)));
}

bool readBool(const json& v, const JsonPath& at) {
    if (!v.is_boolean()) expected(at, "true or false", v);
    return v.get<bool>();
}

// The parser stores whole numbers without a minus sign as unsigned, so both forms are tested.
// is_number_integer is also true for unsigned values, and without the exclusion
// 18446744073709551615 would be read as -1 and pass the range test. A number written 3.0 is a
// floating value and is refused.
std::int32_t readInt(const json& v, const JsonPath& at) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)) return static_cast<std::int32_t>(v.get<std::uint64_t>());
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi)
        return static_cast<std::int32_t>(v.get<std::int64_t>());
    expected(at, "a whole number from -2147483648 to 2147483647", v);
}

double readNumber(const json& v, const JsonPath& at) {
    if (!v.is_number()) expected(at, "a number", v);
    return v.get<double>();
}

// Beyond a float's range the value would become infinite, which no file can spell.
float readFloat(const json& v, const JsonPath& at) {
    const double d = readNumber(v, at);
    // The comparison is made in double, before narrowing: 1e39 is a valid double but exceeds the
    // float maximum of about 3.4e38, so it is refused.
    if (std::abs(d) > std::numeric_limits<float>::max()) expected(at, "a number within a float's range", v);
    return static_cast<float>(d);
}

const std::string& readString(const json& v, const JsonPath& at) {
    if (!v.is_string()) expected(at, "a string", v);
    return v.get_ref<const std::string&>();
}

template <int N>
glm::vec<N, float> readVector(const json& v, const JsonPath& at) {
    // The length must match exactly, so [1, 2] is refused for a three-part vector. A bad element
    // is reported at its own index rather than at the array.
    if (!v.is_array() || v.size() != N) expected(at, fmt::format("an array of {} numbers", N), v);
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = readFloat(v[i], at / static_cast<std::size_t>(i));
    return out;
}

glm::quat readRotation(const json& v, const JsonPath& at) {
    if (v.is_array() && v.size() == 4) {
        const glm::vec4 q = readVector<4>(v, at);
        // The file order is x, y, z, w while the glm constructor takes w first. Normalizing makes
        // up for rounded or scaled input: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        return glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
    }
    // The element count alone tells the two forms apart: four numbers were taken as a quaternion
    // above, three are Euler angles.
    if (!v.is_array() || v.size() != 3) expected(at, "Euler angles in degrees [x, y, z] or a quaternion [x, y, z, w]", v);
    return math::euler(readVector<3>(v, at));
}

// Gives -1 for a character that is not a hex digit, which readColor turns into an error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view kColourForms = "a colour as \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1";

Color readColor(const json& v, const JsonPath& at) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so an array of three channels gives an opaque colour.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) c[i] = readFloat(v[i], at / i);
        return {c[0], c[1], c[2], c[3]};
    }
    if (!v.is_string()) expected(at, kColourForms, v);
    const std::string& s = v.get_ref<const std::string&>();
    // Seven characters are '#' and three pairs, nine add a pair for alpha. With the length fixed
    // to these two, the loop below can read s[i + 1] without passing the end.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') expected(at, kColourForms, v);
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, channel = 0; i < s.size(); i += 2, ++channel) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) expected(at, kColourForms, v);
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        c[channel] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

int readEnum(const EnumDescriptor& e, const json& v, const JsonPath& at) {
    if (v.is_string())
        if (const int* value = e.valueOf(v.get_ref<const std::string&>())) return *value;
    // Reached both for a value that is not a string and for an unknown name; either way the error
    // lists every accepted name.
    std::string names;
    for (const auto& [name, value] : e.values) names += (names.empty() ? "" : ", ") + name;
    expected(at, fmt::format("a {} name ({})", e.name, names), v);
}

ArgKind argKindOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return ArgKind::Int;
        case FieldKind::Float: return ArgKind::Float;
        case FieldKind::Bool: return ArgKind::Bool;
        default: return ArgKind::String;
    }
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
        case ArgKind::String: return "a string";
    }
    return "";
}

// The kind comes from the method's descriptor, not from the JSON, so a string given to a method
// taking an int is an error and is not converted. ArgKind::None falls through to the throw, since
// a method without an argument cannot be given one.
MethodArg readArg(ArgKind kind, const json& v, const JsonPath& at) {
    switch (kind) {
        case ArgKind::Int: return readInt(v, at);
        case ArgKind::Float: return readFloat(v, at);
        case ArgKind::Bool: return readBool(v, at);
        case ArgKind::String: return readString(v, at);
        case ArgKind::None: break;
    }
    throw SceneFileError(at, "expected no \"arg\": the method takes no argument");
}

}  // namespace

// The address must point to a live object of the exact type the kind stands for, because the casts
// are unchecked. For the plain value kinds the helper checks before the assignment happens, so a
// throw leaves the old value in place.
void FieldReader::read(const FieldDescriptor& field, const json& v, void* address, const JsonPath& at) {
    switch (field.kind) {
        case FieldKind::Bool: *static_cast<bool*>(address) = readBool(v, at); break;
        case FieldKind::Int: *static_cast<int*>(address) = readInt(v, at); break;
        case FieldKind::Float: *static_cast<float*>(address) = readFloat(v, at); break;
        case FieldKind::Double: *static_cast<double*>(address) = readNumber(v, at); break;
        case FieldKind::String: *static_cast<std::string*>(address) = readString(v, at); break;
        case FieldKind::Vec2: *static_cast<glm::vec2*>(address) = readVector<2>(v, at); break;
        case FieldKind::Vec3: *static_cast<glm::vec3*>(address) = readVector<3>(v, at); break;
        case FieldKind::Vec4: *static_cast<glm::vec4*>(address) = readVector<4>(v, at); break;
        case FieldKind::Quat: *static_cast<glm::quat*>(address) = readRotation(v, at); break;
        case FieldKind::Color: *static_cast<Color*>(address) = readColor(v, at); break;
        case FieldKind::Enum: {
            const int value = readEnum(*field.enumType, v, at);
            std::memcpy(address, &value, sizeof value);  // scene enumerations are 32-bit
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef: readReference(field, v, address, at); break;
        case FieldKind::Record: readRecord(*field.record, v, address, at); break;
        case FieldKind::Array: readArray(field, v, address, at); break;
        case FieldKind::Event:
        case FieldKind::ValueEvent: readCalls(field, v, address, at); break;
    }
}

// Walks the keys of the document, not the fields of the record, so a field the document leaves out
// keeps its current value and an empty object changes nothing.
void FieldReader::readRecord(const RecordDescriptor& record, const json& v, void* address, const JsonPath& at) {
    if (!v.is_object()) expected(at, fmt::format("an object with the fields of {}", record.name), v);
    for (const auto& [key, value] : v.items()) {
        try {
            const FieldDescriptor* field = record.findField(key);
            if (!field) throw SceneFileError(at / key, fmt::format("expected a field of {}; it has no field \"{}\"", record.name, key));
            read(*field, value, field->address(address), at / key);
        } catch (const SceneFileError& e) {
            // With a report set, the innermost record catches the error: a bad "/window/size" is
            // reported while the other keys of "window" are still read, and the outer record sees
            // no failure. Arrays do not catch, so a bad element ends its array and is reported by
            // the nearest record around it.
            if (!report_) throw;
            report_(e);
        }
    }
}

void FieldReader::readArray(const FieldDescriptor& field, const json& v, void* address, const JsonPath& at) {
    if (!v.is_array()) expected(at, "an array", v);
    // Sized once before the elements are read: references collected inside must not move.
    field.arrayResize(address, v.size());
    for (std::size_t i = 0; i < v.size(); ++i) read(*field.element, v[i], field.arrayAt(address, i), at / i);
}

void FieldReader::readReference(const FieldDescriptor& field, const json& v, void* address, const JsonPath& at) {
    auto& slot = *static_cast<RefBase*>(address);
    // Cleared first, so null needs no more work and the slot does not keep its former target while
    // a path waits to be resolved.
    slot.reset();
    if (v.is_null()) return;
    if (v.is_string()) {
        // The short form carries no component type, so an empty one is passed on along with the
        // field's descriptor. The place is rendered to text now because the path chain lives on
        // the stack and is gone by the time references are resolved.
        pending_.addField(owner_, slot, field, v.get<std::string>(), {}, at.pointer());
        return;
    }
    const bool component = field.kind == FieldKind::ComponentRef;
    // Only a component reference may use the object form; object and transform references take a
    // path or null.
    if (!component || !v.is_object())
        expected(at, component ? "a path, {\"path\": ..., \"component\": \"Type\"} or null" : "a path such as \"Root/Child\" or null", v);
    for (const auto& [key, value] : v.items())
        if (key != "path" && key != "component")
            throw SceneFileError(at / key, fmt::format("expected \"path\" or \"component\"; found \"{}\"", key));
    if (!v.contains("path")) throw SceneFileError(at, "expected a \"path\" to the object holding the component");
    const std::string& path = readString(v["path"], at / "path");
    std::string type;
    if (v.contains("component")) {
        type = readString(v["component"], at / "component");
        // This checks only that the type is registered. The object at the path is not known yet,
        // so nothing is said here about its components.
        if (!Reflection::global().find(type)) throw SceneFileError(at / "component", fmt::format("expected a component type; \"{}\" is not one", type));
    }
    pending_.addField(owner_, slot, field, path, std::move(type), at.pointer());
}

void FieldReader::readCalls(const FieldDescriptor& field, const json& v, void* address, const JsonPath& at) {
    if (!v.is_array()) expected(at, "an array of calls {\"target\", \"component\", \"method\", \"arg\"}", v);
    BoundCallList& list = *field.boundCalls(address);
    // The calls in the file replace those already bound, they are not added to them.
    list.calls.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        list.calls.push_back(readCall(field, v[i], at / i));
        // The target is recorded by list and index, after the call is in the list, because a later
        // push_back may move the calls in memory while an index stays right.
        pending_.addCallTarget(owner_, list, i, v[i]["target"].get<std::string>(), (at / i).pointer());
    }
}

BoundCall FieldReader::readCall(const FieldDescriptor& field, const json& v, const JsonPath& at) {
    if (!v.is_object()) expected(at, "a call {\"target\", \"component\", \"method\", \"arg\"}", v);
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "component" && key != "method" && key != "arg")
            throw SceneFileError(at / key, fmt::format("expected \"target\", \"component\", \"method\" or \"arg\"; found \"{}\"", key));
    for (const char* key : {"target", "component", "method"})
        if (!v.contains(key)) throw SceneFileError(at, fmt::format("expected the call's \"{}\"", key));
    // The result is dropped on purpose: the call is for its check, which makes the plain
    // get<std::string> on "target" in readCalls sure to find a string.
    readString(v["target"], at / "target");
    BoundCall call;
    call.component = readString(v["component"], at / "component");
    call.method = readString(v["method"], at / "method");
    // The type is looked up before the method because the method's descriptor, found through it,
    // decides whether "arg" is wanted and how it is read.
    const ComponentDescriptor* type = Reflection::global().find(call.component);
    if (!type) throw SceneFileError(at / "component", fmt::format("expected a component type; \"{}\" is not one", call.component));
    const MethodDescriptor* method = type->findMethod(call.method);
    if (!method) throw SceneFileError(at / "method", fmt::format("expected a method of {}; it has no \"{}\"", call.component, call.method));
    // An "arg" of null counts as absent, so it is accepted for a method that takes no argument.
    if (v.contains("arg") && !v["arg"].is_null()) {
        call.arg = readArg(method->arg, v["arg"], at / "arg");
    } else if (method->arg != ArgKind::None) {
        // A value event hands its own value to a call without an argument.
        const bool passesValue = field.kind == FieldKind::ValueEvent && argKindOf(field.valueKind) == method->arg;
        if (!passesValue)
            throw SceneFileError(at, fmt::format("expected an \"arg\": {}.{} takes {}", call.component, call.method, argKindName(method->arg)));
    }
    return call;
}

}  // namespace quarn::scene_detail
