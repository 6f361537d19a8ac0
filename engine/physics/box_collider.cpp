/*
 * Describes the collider to the physics code as a box with its center and size, and registers the
 * component with reflection during static initialisation.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/reflection.h"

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
    reflectComponent<BoxCollider>("BoxCollider").inherits<Collider>().field("size", &BoxCollider::size);
    return true;
}();
}  // namespace

}  // namespace quarn
