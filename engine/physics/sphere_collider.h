#pragma once
// A sphere around the collider's center.
#include "engine/physics/collider.h"

namespace quarn {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShape shape() const override;
};

}  // namespace quarn
