/*
 * Finds the walker behind a hit object, stops it and hands its object over to physics. A null
 * result tells the caller that nothing was downed, so the hit can be treated as an ordinary one.
 */
#include "kits/launcher/walked_target.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace quarn::launcher {

namespace {

struct Walked {
    GameObject* target = nullptr;
    TargetWalker* walker = nullptr;
};

Walked walkedOf(GameObject& hit) {
    // Climbs from the hit part to the root; the nearest walker wins.
    for (Transform* at = &hit.transform(); at; at = at->parent())
        if (auto* walker = at->gameObject().getComponent<TargetWalker>()) return {&at->gameObject(), walker};
    return {};
}

void throwDown(GameObject& target, glm::vec3 point, glm::vec3 direction, const TargetBlast& blast) {
    Rigidbody* body = target.getComponent<Rigidbody>();
    if (!body) body = &target.addComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    glm::vec3 away = target.transform().position() - point;
    // A hit within a millimetre of the target's origin gives no usable direction, so the shot's
    // own is taken.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : direction;
    // With away (1, 0, 0) and upwards 0.6 the mix is (0.4, 0.6, 0), normalised to about (0.55,
    // 0.83, 0).
    const glm::vec3 push = glm::normalize(glm::mix(away, glm::vec3(0, 1, 0), blast.upwards));
    body->addForce(push * blast.force, ForceMode::VelocityChange);
    body->setAngularVelocity(glm::cross(glm::vec3(0, 1, 0), push) * 2.0f);
}

}  // namespace

GameObject* knockDownWalkedTarget(GameObject& hit, glm::vec3 point, glm::vec3 direction, const TargetBlast& blast) {
    const Walked walked = walkedOf(hit);
    if (!walked.walker || !walked.walker->walking()) return nullptr;
    walked.walker->stopWalking();
    if (auto* gait = walked.target->getComponent<Animator>()) gait->setEnabled(false);
    throwDown(*walked.target, point, direction, blast);
    return walked.target;
}

}  // namespace quarn::launcher
