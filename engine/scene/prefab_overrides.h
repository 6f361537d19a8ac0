#pragma once
// Overrides an instance gives its prefab: field values set on components inside the built
// instance, each found by the path of its object from the instance's root and its component type:
//   "overrides": [{"path": "Body", "component": "MeshRenderer", "fields": {"colour": "#c03030"}}]
#include "engine/scene/json_path.h"
#include "engine/scene/pending_references.h"

#include <nlohmann/json_fwd.hpp>

namespace quarn::scene_detail {

// Reads each override into the instance built under root; throws SceneFileError at the first one
// that names no object, no such component or a bad value.
void applyOverrides(GameObject& root, const nlohmann::json& overrides, PendingReferences& pending, const JsonPath& at);

}  // namespace quarn::scene_detail
