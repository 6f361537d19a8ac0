#pragma once
// Whether a character sees a point on a target: inside its view range and cone (or close enough to
// sense it anyway), and the first thing its ray meets, past its own colliders, belongs to the target.
#include "engine/core/world.h"
#include "engine/physics/raycast_hit.h"

namespace quarn::shooter {

struct SightSettings {
    float range = 60;
    float coneDegrees = 120;   // the whole width of the view cone
    float senseRange = 3;      // seen from any side within this distance
    LayerMask layers = kAllLayers;
};

enum class SightResult { Seen, Blocked, OutOfView, NoRayLeft };

SightResult look(World& world, const Transform& self, glm::vec3 eye, const Transform& target, glm::vec3 targetPoint,
                 const SightSettings& settings);

// The first hit of a ray that is not the shooter itself or one of its parts, or null.
const RaycastHit* firstHitPast(const std::vector<RaycastHit>& hits, const Transform& self);

}  // namespace quarn::shooter
