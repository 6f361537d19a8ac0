#pragma once
// An axis-aligned box in the object's local space.
#include "engine/physics/collider.h"

namespace quarn {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1};
    ColliderShape shape() const override;
};

}  // namespace quarn
