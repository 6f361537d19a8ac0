/*
 * Keeps the references read from a file as paths and binds them after the objects exist. Field
 * references and call targets wait in two lists, each entry with its owner, its place in the file
 * and the prefab placement current when it was added. resolve() goes through the fields and then
 * the calls, finds each target object by path, picks a component where one is needed, and empties
 * the lists at the end.
 */
#include "engine/scene/pending_references.h"

#include "engine/core/world.h"
#include "engine/scene/json_path.h"
#include "engine/scene/prefab_placement.h"
#include "engine/scene/scene_paths.h"

#include <fmt/format.h>

namespace quarn::scene_detail {

namespace {

// Whether the component's registered type is `type` or derives from it.
bool isOfType(const Component& c, std::string_view type) {
    // A component whose own type is not registered never matches.
    const ComponentDescriptor* d = Reflection::global().find(c);
    return d && d->isA(Reflection::global().find(type));
}

std::string typeNameOf(std::type_index type) {
    const ComponentDescriptor* t = Reflection::global().find(type);
    return t ? t->name : std::string("the field's type");
}

// Inside a prefab, "." is the instance's root and other paths start among its children.
GameObject* inInstance(const PrefabPlacement* placement, const std::string& path) {
    // A null result is not an error: target() then tries the scene. It covers the top file, an
    // instance root that has been destroyed and a path with no match.
    GameObject* root = placement ? placement->root.get() : nullptr;
    if (!root) return nullptr;
    if (path == ".") return root;
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

GameObject& target(World& world, int scene, const std::string& path, const std::string& pointer,
                   const PrefabPlacement* placement) {
    // The instance comes first, so "Body" written in a prefab means that instance's own Body even
    // when the scene has another at the same path.
    GameObject* o = inInstance(placement, path);
    if (!o) o = findInScene(world, scene, path);
    if (!o) throw SceneFileError(pointer, fmt::format("expected a path to an object of this scene or one kept across loads; "
                                                      "nothing is at \"{}\"", path));
    return *o;
}

}  // namespace

void PendingReferences::addField(Ref<Component> owner, RefBase& slot, const FieldDescriptor& field, std::string path,
                                 std::string componentType, std::string pointer) {
    // The slot and the descriptor are kept as raw pointers, so both must stay where they are until
    // resolve() runs.
    fields_.push_back({owner, &slot, &field, std::move(path), std::move(componentType), std::move(pointer), placement_});
}

void PendingReferences::addCallTarget(Ref<Component> owner, BoundCallList& list, std::size_t index, std::string path,
                                      std::string pointer) {
    // Stores the list and an index, not the call's address; the call is looked up at resolve time
    // and must still be at that index.
    calls_.push_back({owner, &list, index, std::move(path), std::move(pointer), placement_});
}

void PendingReferences::resolve(World& world, int scene) {
    // The owner is tested before the slot is touched, because the slot lies inside the owner and
    // dangles once it is destroyed.
    for (const Field& f : fields_)
        if (f.owner) inPlacement(f.placement, [&] { resolve(world, scene, f); });
    for (const CallTarget& c : calls_)
        if (c.owner) inPlacement(c.placement, [&] { resolve(world, scene, c); });
    // Reached only if nothing threw; after an error the entries stay until clear() is called.
    clear();
}

void PendingReferences::resolve(World& world, int scene, const Field& f) {
    GameObject& o = target(world, scene, f.path, f.pointer, f.placement);
    if (f.field->kind != FieldKind::ComponentRef) {  // objects and transforms share the object's handle
        f.slot->rebind(&world, o.handle());
        return;
    }
    // The first component in the object's order that passes both tests wins: the field must accept
    // it and, if the file names a type, it must be of that type. With two equal candidates the
    // second is never bound.
    for (const auto& c : o.components()) {
        if (!f.field->accepts(c.get())) continue;
        if (!f.componentType.empty() && !isOfType(*c, f.componentType)) continue;
        f.slot->rebind(&world, c->handle());
        return;
    }
    const std::string wanted = f.componentType.empty() ? typeNameOf(f.field->componentType) : f.componentType;
    throw SceneFileError(f.pointer, fmt::format("expected \"{}\" to have a {} component that fits a reference to {}",
                                                f.path, wanted, typeNameOf(f.field->componentType)));
}

void PendingReferences::resolve(World& world, int scene, const CallTarget& c) {
    // The stored pointer is that of the call itself, so "/target" or "/component" is added to make
    // the error name the exact member.
    GameObject& o = target(world, scene, c.path, c.pointer + "/target", c.placement);
    BoundCall& call = c.list->calls[c.index];
    for (const auto& component : o.components()) {
        if (!isOfType(*component, call.component)) continue;
        // The search only proves that a fitting component exists; what is stored is the object.
        call.target = Ref<GameObject>(o);
        return;
    }
    throw SceneFileError(c.pointer + "/component",
                         fmt::format("expected \"{}\" to have a {} component to call {} on", c.path, call.component, call.method));
}

void PendingReferences::clear() {
    fields_.clear();
    calls_.clear();
    // Back to the top file, so references added later are not tied to a placement that may no
    // longer exist.
    placement_ = nullptr;
}

}  // namespace quarn::scene_detail
