/*
 * Writes an instance's overrides into the objects already built from its prefab. Each entry is
 * handled in turn: objectAt finds the object, the component is found by type, and a FieldReader
 * writes the given fields over the prefab's values. References among those fields are collected
 * for later, as they are for ordinary components.
 */
#include "engine/scene/prefab_overrides.h"

#include "engine/core/world.h"
#include "engine/scene/field_reader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>

namespace quarn::scene_detail {

using nlohmann::json;

namespace {

constexpr std::array<std::string_view, 3> kOverrideKeys = {"path", "component", "fields"};

// The key must be present, since at() otherwise throws the JSON library's own exception. The
// returned reference points into v.
const std::string& stringAt(const json& v, const char* key, const JsonPath& at) {
    const json& value = v.at(key);
    if (!value.is_string()) throw SceneFileError(at / key, fmt::format("expected a string, found {}", describeJson(value)));
    return value.get_ref<const std::string&>();
}

GameObject& objectAt(GameObject& root, const json& v, const JsonPath& at) {
    // A missing path, an empty one and "." all mean the instance's root.
    if (!v.contains("path")) return root;
    const std::string& path = stringAt(v, "path", at);
    if (path.empty() || path == ".") return root;
    if (Transform* t = root.transform().find(path)) return t->gameObject();
    throw SceneFileError(at / "path", fmt::format("expected a path from the instance's root to one of its objects; nothing is at \"{}\"", path));
}

void applyOverride(GameObject& root, const json& v, PendingReferences& pending, const JsonPath& at) {
    if (!v.is_object()) throw SceneFileError(at, fmt::format("expected an override {{\"path\", \"component\", \"fields\"}}, found {}", describeJson(v)));
    checkKeys(v, kOverrideKeys, at);
    // "path" is not required because it has a default; checking the other two here is what allows
    // the unchecked lookups below.
    for (const char* key : {"component", "fields"})
        if (!v.contains(key)) throw SceneFileError(at, fmt::format("expected the override's \"{}\"", key));
    GameObject& object = objectAt(root, v, at);
    const std::string& type = stringAt(v, "component", at);
    const ComponentDescriptor* descriptor = Reflection::global().find(type);
    // Unlike when adding a component, a type without a create function is accepted, so a base type
    // can be named to reach a derived component.
    if (!descriptor) throw SceneFileError(at / "component", fmt::format("expected a component type; \"{}\" is not one", type));
    Component* target = nullptr;
    // Takes the first component that is of the named type or derives from it; a second one of the
    // same type on that object cannot be reached by an override.
    for (const auto& c : object.components())
        if (const ComponentDescriptor* d = Reflection::global().find(*c); d && d->isA(descriptor)) {
            target = c.get();
            break;
        }
    if (!target) throw SceneFileError(at / "component", fmt::format("expected '{}' to have a {} component", object.name, type));
    // Indexing a const JSON object with a missing key is undefined behaviour; the check for
    // "fields" above rules that out.
    const json& fields = v["fields"];
    if (!fields.is_object()) throw SceneFileError(at / "fields", fmt::format("expected an object of field values, found {}", describeJson(fields)));
    FieldReader reader(pending, Ref<Component>(*target));
    for (const auto& [key, value] : fields.items()) {
        // Looked up on the type the override names, not on the found component's own, possibly
        // derived, type.
        const FieldDescriptor* field = descriptor->findField(key);
        if (!field) throw SceneFileError(at / "fields" / key, fmt::format("expected a field of {}; it has no field \"{}\"", type, key));
        reader.read(*field, value, field->address(static_cast<void*>(target)), at / "fields" / key);
    }
}

}  // namespace

void applyOverrides(GameObject& root, const json& overrides, PendingReferences& pending, const JsonPath& at) {
    if (!overrides.is_array()) throw SceneFileError(at, fmt::format("expected an array of overrides, found {}", describeJson(overrides)));
    // Applied in array order, so if entries 0 and 1 set the same field, the value from entry 1
    // stays. An error stops the loop with the earlier entries already applied.
    for (std::size_t i = 0; i < overrides.size(); ++i) applyOverride(root, overrides[i], pending, at / i);
}

}  // namespace quarn::scene_detail
