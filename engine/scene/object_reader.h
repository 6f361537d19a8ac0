#pragma once
// Builds one scene-file object (name, tag, layer, flags, transform, components with their fields)
// under its parent; its children are the caller's business.
#include "engine/scene/json_path.h"
#include "engine/scene/pending_references.h"

#include <nlohmann/json_fwd.hpp>

namespace quarn::scene_detail {

struct ObjectFlags {
    bool active = true;
    bool keepAcrossLoads = false;
};

// Reads the object's flags and checks its keys, before anything is built.
ObjectFlags readObjectFlags(const nlohmann::json& object, const JsonPath& at);

// Creates the object inactive-in-hierarchy (a root is created inactive whatever the file says).
GameObject& buildObject(World& world, const nlohmann::json& object, Transform* parent, const ObjectFlags& flags,
                        PendingReferences& pending, const JsonPath& at);

}  // namespace quarn::scene_detail
