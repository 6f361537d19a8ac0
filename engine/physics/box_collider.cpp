#include "engine/physics/box_collider.h"

#include "engine/physics/collider_reflection.h"

namespace quarn {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

namespace {
const bool registered = [] {
    auto builder = reflectComponent<BoxCollider>("BoxCollider");
    physics_detail::colliderFields(builder).field("size", &BoxCollider::size);
    return true;
}();
}  // namespace

}  // namespace quarn
