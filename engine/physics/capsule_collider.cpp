/*
 * Turns a capsule's radius, height and direction into the description buildShape works from, and
 * registers those fields for reflection.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/scene/reflection.h"

#include <algorithm>

namespace quarn {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // buildShape indexes the scale with this axis, so a direction of 5 becomes 2 and -1 becomes 0.
    s.axis = std::clamp(direction, 0, 2);
    return s;
}

namespace {
const bool registered = [] {
    reflectComponent<CapsuleCollider>("CapsuleCollider").inherits<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    return true;
}();
}  // namespace

}  // namespace quarn
