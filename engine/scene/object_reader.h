#pragma once
// Builds one scene-file object (name, tag, layer, flags, transform, components with their fields)
// under its parent; its children are the caller's business.
#include "engine/scene/json_path.h"
#include "engine/scene/pending_references.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace quarn::scene_detail {

struct ObjectFlags {
    bool active = true;
    bool keepAcrossLoads = false;
};

// Reads the object's flags and checks its keys, before anything is built.
ObjectFlags readObjectFlags(const nlohmann::json& object, const JsonPath& at);

// The "prefab" value of an object that is a prefab instance; nullptr for an ordinary object.
const nlohmann::json* prefabOf(const nlohmann::json& object);
// Checks an instance's keys and returns the name of its prefab file.
std::string readPrefabName(const nlohmann::json& instance, const JsonPath& at);
// An instance's flags: its own where it gives them, else its prefab root's.
ObjectFlags readInstanceFlags(const nlohmann::json& instance, const ObjectFlags& prefabRoot, const JsonPath& at);
// Puts an instance's own name, tag, layer, template flag and transform parts on the root built
// from its prefab, and adds the instance's components after the prefab's.
void applyInstance(World& world, GameObject& root, const nlohmann::json& instance, PendingReferences& pending,
                   const JsonPath& at);

// Creates the object inactive-in-hierarchy (a root is created inactive whatever the file says).
GameObject& buildObject(World& world, const nlohmann::json& object, Transform* parent, const ObjectFlags& flags,
                        PendingReferences& pending, const JsonPath& at);

}  // namespace quarn::scene_detail
