/*
 * Holds the object still as a kinematic body, adding one if needed, until the first hurt hands it
 * to gravity.
 */
#include "kits/shooter/world/falling_fruit.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<FallingFruit>("FallingFruit");
    return true;
}();
}  // namespace

void FallingFruit::awake() {
    auto* body = gameObject().getComponent<Rigidbody>();
    if (!body) body = &gameObject().addComponent<Rigidbody>();
    body->isKinematic = true;
}

void FallingFruit::ApplyDamage(const DamageInfo&) {
    if (falling_) return;
    falling_ = true;
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
        // A body that has been at rest may be asleep, and would hang in place until something woke
        // it.
        body->wakeUp();
    }
}

}  // namespace quarn::shooter
