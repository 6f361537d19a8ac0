/*
 * Builds ordered JSON from typed memory by the field's kind, the counterpart of the field reader.
 * writeField calls itself for record members and array elements, and every float goes through
 * writeFloat, so all share one spelling. References and call targets are written as scene paths
 * worked out from the live objects at the time of writing.
 */
#include "engine/scene/field_writer.h"

#include "engine/scene/scene_paths.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace quarn::scene_detail {

using json = nlohmann::ordered_json;

namespace {

template <int N>
json writeVector(const glm::vec<N, float>& v) {
    json out = json::array();
    for (int i = 0; i < N; ++i) out.push_back(writeFloat(v[i]));
    return out;
}

// "#rrggbb(aa)" when every channel is an exact step of 1/255, else the channels themselves.
json writeColor(const Color& c) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    std::string hex = "#";
    for (int i = 0; i < 4; ++i) {
        // Dividing the rounded step by 255 is the reader's own formula, so equality means the hex
        // form reads back to the same float. A channel of 0.5 gives 127.5, rounds to 128, and 128
        // / 255 is not 0.5, so the whole colour becomes an array. NaN fails the equality test and
        // goes the same way.
        const float step = std::round(channels[i] * 255.0f);
        if (step < 0 || step > 255 || step / 255.0f != channels[i]) return writeVector<4>(glm::vec4(c.r, c.g, c.b, c.a));
        // Alpha is always tested but only written when it is not 1: opaque red is "#ff0000", and
        // the reader fills in the missing alpha.
        if (i < 3 || c.a != 1.0f) hex += fmt::format("{:02x}", static_cast<int>(step));
    }
    return hex;
}

json writeReference(const FieldDescriptor& field, const RefBase& ref) {
    Object* target = resolveHandle(ref.world(), ref.handle());
    // An empty reference and one whose target no longer resolves are both written as null.
    if (!target) return nullptr;
    // The unchecked cast relies on object and transform references both holding the handle of a
    // GameObject; only component references hold a component's.
    if (field.kind != FieldKind::ComponentRef) return scenePathOf(*static_cast<GameObject*>(target));
    auto* component = static_cast<Component*>(target);
    return {{"path", scenePathOf(component->gameObject())}, {"component", std::string(component->typeName())}};
}

json writeArg(const MethodArg& arg) {
    return std::visit([](const auto& v) -> json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<V, float>) return writeFloat(v);
        else return v;
    }, arg);
}

json writeCalls(const BoundCallList& list) {
    json out = json::array();
    for (const BoundCall& call : list.calls) {
        GameObject* target = call.target.get();
        json c = {{"target", target ? json(scenePathOf(*target)) : json(nullptr)},
                  {"component", call.component},
                  {"method", call.method}};
        // The key is left out for a call without an argument, so that case stays distinct from a
        // call with a value.
        if (!std::holds_alternative<std::monostate>(call.arg)) c["arg"] = writeArg(call.arg);
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

json writeFloat(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no spelling for it; files cannot hold one either
    if (value == 0.0f) return 0.0;  // no "-0" in files
    // Formatting the float itself gives its shortest digits, and parsing those as a double keeps
    // them: 0.1f becomes 0.1. Widening the float directly would put 0.10000000149011612 in the
    // file.
    return std::stod(fmt::format("{}", value));
}

json writeField(const FieldDescriptor& field, const void* address) {
    void* at = const_cast<void*>(address);  // descriptors hand out mutable addresses; nothing is written
    switch (field.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(address);
        case FieldKind::Int: return *static_cast<const int*>(address);
        case FieldKind::Float: return writeFloat(*static_cast<const float*>(address));
        case FieldKind::Double: return *static_cast<const double*>(address);
        case FieldKind::String: return *static_cast<const std::string*>(address);
        case FieldKind::Vec2: return writeVector<2>(*static_cast<const glm::vec2*>(address));
        case FieldKind::Vec3: return writeVector<3>(*static_cast<const glm::vec3*>(address));
        case FieldKind::Vec4: return writeVector<4>(*static_cast<const glm::vec4*>(address));
        case FieldKind::Quat: {
            const auto& q = *static_cast<const glm::quat*>(address);
            // Written as x, y, z, w, the order the reader expects for four numbers.
            return writeVector<4>(glm::vec4(q.x, q.y, q.z, q.w));
        }
        case FieldKind::Color: return writeColor(*static_cast<const Color*>(address));
        case FieldKind::Enum: {
            int value;
            std::memcpy(&value, address, sizeof value);
            const std::string* name = field.enumType->nameOf(value);
            // A value with no registered name is written as its number, so it is still visible in
            // the output.
            return name ? json(*name) : json(value);
        }
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef: return writeReference(field, *static_cast<const RefBase*>(address));
        case FieldKind::Record: {
            json out = json::object();
            // Members appear in the order of the descriptor's field list, because ordered_json
            // keeps insertion order; the same record therefore gives the same layout each time.
            for (const auto& f : field.record->fields) out[f.name] = writeField(f, f.address(at));
            return out;
        }
        case FieldKind::Array: {
            json out = json::array();
            const std::size_t n = field.arraySize(at);
            for (std::size_t i = 0; i < n; ++i) out.push_back(writeField(*field.element, field.arrayAt(at, i)));
            return out;
        }
        case FieldKind::Event:
        case FieldKind::ValueEvent: return writeCalls(*field.boundCalls(at));
    }
    return nullptr;
}

}  // namespace quarn::scene_detail
