#pragma once
// A capsule along one local axis (0 x, 1 y, 2 z); height runs from cap tip to cap tip.
#include "engine/physics/collider.h"

namespace quarn {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ColliderShape shape() const override;
};

}  // namespace quarn
