/*
 * Describes the sphere as a plain shape record, built afresh from the current center and radius on
 * each call to shape().
 */
#include "engine/physics/sphere_collider.h"

#include "engine/scene/reflection.h"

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
    reflectComponent<SphereCollider>("SphereCollider").inherits<Collider>().field("radius", &SphereCollider::radius);
    return true;
}();
}  // namespace

}  // namespace quarn
