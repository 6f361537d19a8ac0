/*
 * Builds one live GameObject from its JSON, or lays an instance's own values over a root already
 * built from a prefab. An ordinary object passes through readObjectFlags, which checks its shape
 * and keys, and then buildObject, which does not repeat that check; an instance passes through
 * prefabOf, readPrefabName, readInstanceFlags and applyInstance. Both routes share the same
 * transform, layer and component readers, and plain members are read by the FieldReader that also
 * fills component fields. References found in component fields are only collected in the caller's
 * PendingReferences, so they are not usable until that is resolved.
 */
#include "engine/scene/object_reader.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/field_reader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>

namespace quarn::scene_detail {

using nlohmann::json;

namespace {

// "prefab" is absent, so an instance does not fit this list; "children" is accepted here but left
// for the caller to read.
constexpr std::array<std::string_view, 9> kObjectKeys = {"name", "tag", "layer", "active", "template",
                                                         "keepAcrossLoads", "transform", "components", "children"};
// The ordinary keys plus "prefab" and "overrides". A new key that both kinds of object may carry
// has to be added to both lists.
constexpr std::array<std::string_view, 11> kInstanceKeys = {"prefab", "name", "tag", "layer", "active", "template",
                                                           "keepAcrossLoads", "transform", "overrides", "components",
                                                           "children"};
constexpr std::array<std::string_view, 3> kTransformKeys = {"position", "rotation", "scale"};
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "enabled", "fields"};

// A member read through a field descriptor, so objects and components share one set of rules.
template <class T>
T readAs(const json& v, const JsonPath& at, PendingReferences& pending) {
    // The descriptor is made on the spot for T and the value is read into a local, with no owning
    // component. A bad value therefore fails with the same kind of error as a component field.
    FieldDescriptor d;
    reflection_detail::describe<T>(d);
    T out{};
    FieldReader(pending, nullptr).read(d, v, &out, at);
    return out;
}

template <class T>
T member(const json& object, std::string_view key, T fallback, const JsonPath& at) {
    // Only a missing key gives the fallback; a key that is present, even with null, goes to the
    // reader. The reference list is thrown away on return, so T must be a plain value and not a
    // reference.
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    PendingReferences none;
    return readAs<T>(*it, at / key, none);
}

// Sets the parts the file gives; the others keep their values (a new object's are the identity).
void readTransform(Transform& t, const json& v, const JsonPath& at) {
    if (!v.is_object()) throw SceneFileError(at, fmt::format("expected an object with \"position\", \"rotation\" and \"scale\", found {}", describeJson(v)));
    checkKeys(v, kTransformKeys, at);
    // Each part is tested first because member() would otherwise return its fallback and overwrite
    // the current value: an instance giving only "scale" would lose its prefab's position and
    // rotation.
    if (v.contains("position")) t.setLocalPosition(member(v, "position", glm::vec3(0), at));
    if (v.contains("rotation")) t.setLocalRotation(member(v, "rotation", glm::quat(1, 0, 0, 0), at));
    if (v.contains("scale")) t.setLocalScale(member(v, "scale", glm::vec3(1), at));
}

void readComponents(GameObject& object, const json& v, PendingReferences& pending, const JsonPath& at);

void readComponent(GameObject& object, const json& v, PendingReferences& pending, const JsonPath& at) {
    if (!v.is_object()) throw SceneFileError(at, fmt::format("expected a component {{\"type\", \"fields\"}}, found {}", describeJson(v)));
    checkKeys(v, kComponentKeys, at);
    if (!v.contains("type")) throw SceneFileError(at, "expected the component's \"type\"");
    const std::string type = member(v, "type", std::string(), at);
    const ComponentDescriptor* descriptor = Reflection::global().find(type);
    // A registered type that has no create function is refused like an unknown one, since there is
    // no way to make the component.
    if (!descriptor || !descriptor->create) throw SceneFileError(at / "type", fmt::format("expected a component type; \"{}\" is not one", type));

    // Read before the component is added, so a bad "enabled" throws without leaving a component
    // behind.
    const bool enabled = member(v, "enabled", true, at);
    Component& c = object.addComponent(descriptor->create());
    c.setEnabled(enabled);
    const auto fields = v.find("fields");
    if (fields == v.end()) return;
    const JsonPath fieldsAt = at / "fields";
    if (!fields->is_object()) throw SceneFileError(fieldsAt, fmt::format("expected an object of field values, found {}", describeJson(*fields)));
    // The component is passed as the owner of any reference read here, which lets resolve() skip
    // the reference if the component has gone by then.
    FieldReader reader(pending, Ref<Component>(c));
    // nlohmann::json keeps object keys sorted, so fields are set in key order and not in the
    // file's order; no field may rely on being written after another.
    for (const auto& [key, value] : fields->items()) {
        const FieldDescriptor* field = descriptor->findField(key);
        if (!field) throw SceneFileError(fieldsAt / key, fmt::format("expected a field of {}; it has no field \"{}\"", type, key));
        reader.read(*field, value, field->address(static_cast<void*>(&c)), fieldsAt / key);
    }
}

void readComponents(GameObject& object, const json& v, PendingReferences& pending, const JsonPath& at) {
    const auto list = v.find("components");
    if (list == v.end()) return;
    if (!list->is_array()) throw SceneFileError(at / "components", fmt::format("expected an array of components, found {}", describeJson(*list)));
    // Array order becomes the order in which components are added.
    for (std::size_t i = 0; i < list->size(); ++i) readComponent(object, (*list)[i], pending, at / "components" / i);
}

// The fallback goes through the same range check as a value from the file. Both ends are allowed:
// 31 passes, 32 and -1 throw.
int readLayer(const json& v, int fallback, const JsonPath& at) {
    const int layer = member(v, "layer", fallback, at);
    if (layer < 0 || layer > 31) throw SceneFileError(at / "layer", fmt::format("expected a layer from 0 to 31, found {}", layer));
    return layer;
}

}  // namespace

// Returns nullptr for anything that is not an object, so it can be asked before the value is
// checked. A "prefab" of null still counts as an instance and is refused later by readPrefabName.
// The pointer leads into the given JSON and lives only as long as it.
const json* prefabOf(const json& object) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find("prefab");
    return it == object.end() ? nullptr : &*it;
}

// Call only when prefabOf() is not null for this instance, as its result is dereferenced
// unchecked.
std::string readPrefabName(const json& instance, const JsonPath& at) {
    checkKeys(instance, kInstanceKeys, at);
    const json& name = *prefabOf(instance);
    // The type test must come first: get_ref throws the JSON library's own exception on a
    // non-string, without the path that SceneFileError carries.
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
        throw SceneFileError(at / "prefab", fmt::format("expected the prefab file's path in the content folder, found {}", describeJson(name)));
    return name.get<std::string>();
}

// Each flag falls back separately: with a prefab root of active false and an instance giving only
// "keepAcrossLoads": true, the result is {false, true}.
ObjectFlags readInstanceFlags(const json& instance, const ObjectFlags& prefabRoot, const JsonPath& at) {
    return {member(instance, "active", prefabRoot.active, at), member(instance, "keepAcrossLoads", prefabRoot.keepAcrossLoads, at)};
}

// The root's current values serve as the fallbacks, so this must run after the prefab has filled
// them in. Components listed here are added as new ones; changing a field of a component from the
// prefab is the work of applyOverrides.
void applyInstance(World& world, GameObject& root, const json& instance, PendingReferences& pending, const JsonPath& at) {
    root.name = member(instance, "name", root.name, at);
    root.tag = member(instance, "tag", root.tag, at);
    root.layer = readLayer(instance, root.layer, at);
    // Only true has an effect; false does not take the mark off a root that already has it.
    if (member(instance, "template", false, at)) world.markTemplate(root);
    if (const auto t = instance.find("transform"); t != instance.end()) readTransform(root.transform(), *t, at / "transform");
    readComponents(root, instance, pending, at);
}

ObjectFlags readObjectFlags(const json& object, const JsonPath& at) {
    if (!object.is_object()) throw SceneFileError(at, fmt::format("expected an object {{\"name\", \"components\", ...}}, found {}", describeJson(object)));
    checkKeys(object, kObjectKeys, at);
    return {member(object, "active", true, at), member(object, "keepAcrossLoads", false, at)};
}

// Expects flags from readObjectFlags or readInstanceFlags. Only flags.active is used;
// keepAcrossLoads is left to the caller.
GameObject& buildObject(World& world, const json& v, Transform* parent, const ObjectFlags& flags,
                        PendingReferences& pending, const JsonPath& at) {
    // These four are read before the object is created, so an error in one of them leaves nothing
    // to undo.
    const std::string name = member(v, "name", std::string("GameObject"), at);
    const std::string tag = member(v, "tag", std::string("Untagged"), at);
    const int layer = readLayer(v, 0, at);
    const bool isTemplate = member(v, "template", false, at);

    // With flags.active true, a child is created active but a root still inactive, so the caller
    // has to activate the root once everything under it is built.
    GameObject& object = world.createObject(name, parent, parent ? flags.active : false);
    object.tag = tag;
    object.layer = layer;
    if (isTemplate) world.markTemplate(object);
    try {
        if (const auto t = v.find("transform"); t != v.end()) readTransform(object.transform(), *t, at / "transform");
        readComponents(object, v, pending, at);
    } catch (...) {
        world.destroy(object);  // never activated, so no hook of a half-read object runs
        throw;
    }
    return object;
}

}  // namespace quarn::scene_detail
