/*
 * Copies the state of the legs found at or above this object, and whether a weapon model is shown
 * here, into the animator's parameters on each late update.
 */
#include "kits/shooter/player/body_pose.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/player/carried_weapon.h"
#include "kits/shooter/player/fps_movement.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<BodyPose>("BodyPose");
    return true;
}();
}  // namespace

void BodyPose::lateUpdate() {
    Animator* pose = gameObject().getComponent<Animator>();
    if (!pose) return;
    // Without legs the three movement parameters keep their last values. Speed leaves out the
    // vertical part, so a fall does not read as running.
    if (const FPSMovement* legs = gameObject().getComponentInParent<FPSMovement>()) {
        pose->setFloat("Speed", glm::length(glm::vec2(legs->velocity().x, legs->velocity().z)));
        pose->setBool("Crouch", legs->crouched());
        pose->setBool("Prone", legs->prone());
    }
    const CarriedWeapon* hands = gameObject().getComponent<CarriedWeapon>();
    pose->setBool("Aim", hands && !hands->shownModel().empty());
}

}  // namespace quarn::shooter
