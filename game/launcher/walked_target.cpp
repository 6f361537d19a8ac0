/*
 * Turns a hit into a downed target: it climbs from the hit object to the nearest walker, reports
 * the kill, stops the walker and the animation, then throws the body with physics. The walker's
 * enabled flag doubles as the mark of a target still standing, so a second hit returns nullptr and
 * reports no second kill.
 */
#include "game/launcher/walked_target.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/level_controller.h"
#include "game/scenery/spline_walker_base.h"

namespace quarn::game {

namespace {

// The walker moving this object: on it or on the nearest parent that has one.
SplineWalkerBase* walkerOf(GameObject& hit) {
    for (Transform* at = &hit.transform(); at; at = at->parent())
        if (auto* walker = at->gameObject().getComponent<SplineWalkerBase>()) return walker;
    return nullptr;
}

void throwDown(GameObject& target, glm::vec3 point, glm::vec3 direction, const TargetBlast& blast) {
    Rigidbody* body = target.getComponent<Rigidbody>();
    if (!body) body = &target.addComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    glm::vec3 away = target.transform().position() - point;
    // A hit within 0.001 of the target's position gives no usable direction, so the round's own
    // direction takes over.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : direction;
    // With upwards 0.6 and away (1, 0, 0), the mix is (0.4, 0.6, 0), which normalizes to about
    // (0.55, 0.83, 0).
    const glm::vec3 push = glm::normalize(glm::mix(away, glm::vec3(0, 1, 0), blast.upwards));
    body->addForce(push * blast.force, ForceMode::VelocityChange);
    body->setAngularVelocity(glm::cross(glm::vec3(0, 1, 0), push) * 2.0f);
}

}  // namespace

GameObject* downWalkedTarget(GameObject& hit, glm::vec3 point, glm::vec3 direction, const TargetBlast& blast) {
    SplineWalkerBase* walker = walkerOf(hit);
    if (!walker || !walker->enabled()) return nullptr;
    GameObject& target = walker->gameObject();
    if (LevelController* level = LevelController::instance.get()) level->EnemyKilled(&target.transform(), false);
    walker->setEnabled(false);
    if (auto* gait = target.getComponent<Animator>()) gait->setEnabled(false);  // a downed figure walks no more
    throwDown(target, point, direction, blast);
    return &target;
}

}  // namespace quarn::game
