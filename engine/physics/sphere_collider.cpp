#include "engine/physics/sphere_collider.h"

#include "engine/physics/collider_reflection.h"

namespace quarn {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

namespace {
const bool registered = [] {
    auto builder = reflectComponent<SphereCollider>("SphereCollider");
    physics_detail::colliderFields(builder).field("radius", &SphereCollider::radius);
    return true;
}();
}  // namespace

}  // namespace quarn
