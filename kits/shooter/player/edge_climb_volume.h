#pragma once
// A trigger volume at the foot of a ledge: a player inside it who walks towards the ledge (or jumps)
// is pulled up and over onto the ledge's top.
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn::shooter {

class EdgeClimbVolume : public Component {
public:
    // Where the player ends up, in this object's space: a point on the ledge's walkable top.
    glm::vec3 top{0, 2, 1};
    // How squarely the player must face the ledge (cosine of the largest angle).
    float facing = 0.5f;

    glm::vec3 worldTop() const;
    void onTriggerStay(Collider& other) override;
};

}  // namespace quarn::shooter
