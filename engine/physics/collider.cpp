#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"

namespace quarn {

// A copy is a new collider: it joins the physics world on its own when it becomes active.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(); }

void Collider::onEnable() {
    if (auto* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void Collider::onDisable() {
    if (auto* physics = world().service<PhysicsWorld>()) physics->remove(*this);
}

namespace {
// The fields every collider type shares; each concrete type inherits them.
const bool registered = [] {
    reflectComponent<Collider>("Collider").field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    return true;
}();
}  // namespace

}  // namespace quarn
