/*
 * Turns a scene's root objects and, recursively, their children into an ordered JSON tree, then
 * prints that tree with a formatter of its own. Keys whose value is the plain case, such as layer
 * 0 or an enabled component, are left out to keep the text short. Component fields are reached
 * through the reflection registry, so a field has to be registered to appear.
 */
#include "engine/scene/scene_writer.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/scene_loader.h"

#include <fmt/format.h>

#include <algorithm>

namespace quarn {

using json = nlohmann::ordered_json;
using scene_detail::writeField;
using scene_detail::writeFloat;

namespace {

// Three numbers in braces become an array; nlohmann::json makes an object only of pairs that start
// with a string.
json writeVec3(glm::vec3 v) { return {writeFloat(v.x), writeFloat(v.y), writeFloat(v.z)}; }

json writeComponent(const Component& c) {
    json out = {{"type", std::string(c.typeName())}};
    if (!c.enabled()) out["enabled"] = false;
    const ComponentDescriptor* d = Reflection::global().find(c);
    // Without a descriptor there are no fields to list, so only the type and a false "enabled" are
    // written.
    if (!d) return out;
    json fields = json::object();
    void* self = const_cast<void*>(static_cast<const void*>(&c));
    for (const FieldDescriptor* f : d->allFields()) fields[f->name] = writeField(*f, f->address(self));
    if (!fields.empty()) out["fields"] = std::move(fields);
    return out;
}

// The root flag is true only for the call from writeScene, so "keepAcrossLoads" is written on
// roots and not on their children.
json writeObject(const GameObject& o, const SceneBuild* build, bool root) {
    json out = {{"name", o.name}};
    if (o.tag != "Untagged") out["tag"] = o.tag;
    if (o.layer != 0) out["layer"] = o.layer;
    if (!(build ? build->activeInFile(o) : o.activeSelf())) out["active"] = false;
    if (o.isTemplate()) out["template"] = true;
    if (root && (build ? build->keptInFile(o) : o.scene() == kSurvivingScene)) out["keepAcrossLoads"] = true;
    const Transform& t = o.transform();
    out["transform"] = {{"position", writeVec3(t.localPosition())},
                        {"rotation", writeVec3(math::eulerAngles(t.localRotation()))},
                        {"scale", writeVec3(t.localScale())}};
    json components = json::array();
    for (const auto& c : o.components())
        if (!c->typeName().empty()) components.push_back(writeComponent(*c));
    // The key is left out when there are no components or none of them has a type name.
    if (!components.empty()) out["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : t.children()) children.push_back(writeObject(child->gameObject(), build, false));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

bool isScalar(const json& v) { return !v.is_array() && !v.is_object(); }

std::string scalarText(const json& v) {
    // Floats go through fmt for the shorter form: 0.0 becomes 0, where dump() would give 0.0.
    return v.is_number_float() ? fmt::format("{}", v.get<double>()) : v.dump();
}

// Two-space indents like any JSON, but a list of plain values stays on one line: [0, 1.5, 0].
void format(const json& v, int depth, std::string& out) {
    // Items are indented one level deeper than the closing bracket: at depth 1 by four spaces, the
    // bracket by two.
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' '), close(static_cast<std::size_t>(depth) * 2, ' ');
    if (isScalar(v)) {
        out += scalarText(v);
    } else if (v.empty()) {
        // Empty containers are handled first, as the last branch would print a blank line between
        // an object's braces.
        out += v.is_array() ? "[]" : "{}";
    } else if (v.is_array() && std::all_of(v.begin(), v.end(), isScalar)) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + scalarText(v[i]);
        out += ']';
    } else {
        out += v.is_array() ? "[\n" : "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it, first = false) {
            out += (first ? "" : ",\n") + indent;
            // The key is dumped as a JSON string so that quotes and control characters in it are
            // escaped.
            if (v.is_object()) out += json(it.key()).dump() + ": ";
            format(*it, depth + 1, out);
        }
        out += "\n" + close + (v.is_array() ? "]" : "}");
    }
}

}  // namespace

std::string writeScene(const World& world, int scene, const SceneBuild* build) {
    json objects = json::array();
    for (const GameObject* root : world.roots())
        if (root->scene() == scene && !root->destroying()) objects.push_back(writeObject(*root, build, true));
    std::string out;
    format(json{{"objects", std::move(objects)}}, 0, out);
    return out + "\n";
}

}  // namespace quarn
