/*
 * Moves the arrow by one straight stretch per fixed step, casting a ray over that stretch before
 * taking it. A strike delivers the hurt, fixes the arrow to what it met and starts the timer that
 * removes it. An arrow that strikes nothing is destroyed once its path exceeds its range.
 */
#include "kits/shooter/weapons/arrow.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<Arrow>("Arrow").field("gravity", &Arrow::gravity).field("stuckSeconds", &Arrow::stuckSeconds);
    return true;
}();
}  // namespace

void Arrow::fixedUpdate() {
    if (stuck_) return;
    const float dt = time().deltaTime;
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    // Gravity comes first, so the stretch that is checked is the same one the arrow then travels.
    velocity.y -= gravity * dt;
    const glm::vec3 from = transform().position();
    const glm::vec3 step = velocity * dt;
    const float length = glm::length(step);
    if (physics && length > 0) {
        if (auto struck = physics->raycast(from, step, length, playerShotLayers(), QueryTriggerInteraction::Ignore)) {
            transform().setPosition(struck->point);
            // The hurt follows the arrow's direction at impact, not the one it was loosed with,
            // since gravity has bent the path.
            hit.direction = step / length;
            deliverHit(*struck, hit);
            if (GameObject* target = struck->object.get()) transform().setParent(&target->transform(), true);
            stuck_ = true;
            invoke("expire", stuckSeconds, [this] { world().destroy(gameObject()); });
            return;
        }
    }
    transform().setPosition(from + step);
    // The arrow already stands at from + step, so this point lies one step ahead and the arrow
    // points along its flight.
    if (length > 0) transform().lookAt(from + step * 2.0f);
    flown_ += length;
    if (flown_ > range) world().destroy(gameObject());
}

}  // namespace quarn::shooter
