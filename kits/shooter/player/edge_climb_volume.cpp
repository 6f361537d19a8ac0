/*
 * On each trigger stay, checks that the body has legs and controls, is free to climb and asks to
 * move forward or jump, and that the ledge's top lies above and ahead of it. It then hands the
 * world-space top to the legs, which carry out the climb over their own fixed steps.
 */
#include "kits/shooter/player/edge_climb_volume.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/fighter/fighter_command.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<EdgeClimbVolume>("EdgeClimbVolume")
        .field("top", &EdgeClimbVolume::top)
        .field("facing", &EdgeClimbVolume::facing);
    return true;
}();
}  // namespace

glm::vec3 EdgeClimbVolume::worldTop() const { return transform().transformPoint(top); }

void EdgeClimbVolume::onTriggerStay(Collider& other) {
    GameObject& body = other.gameObject();
    FPSMovement* legs = body.getComponent<FPSMovement>();
    const FPSPlayer* player = body.getComponent<FPSPlayer>();
    const FighterCommand* controls = body.getComponent<FighterCommand>();
    if (!legs || !controls || legs->climbing() || (player && (player->restarting || player->dead()))) return;
    if (controls->moveY <= 0.5f && !controls->jumpHold) return;
    const glm::vec3 target = worldTop();
    glm::vec3 to = target - body.transform().position();
    to.y = 0;
    // The flat distance must not be zero, because it is normalised below.
    if (glm::length(to) < 1e-3f || target.y <= body.transform().position().y + 0.2f) return;
    glm::vec3 forward = body.transform().forward();
    forward.y = 0;
    // At the default 0.5 the body may face up to 60 degrees away from the top.
    if (glm::dot(glm::normalize(forward), glm::normalize(to)) < facing) return;
    legs->climbTo(target);
}

}  // namespace quarn::shooter
