/*
 * Hands a level's orders to the brain on the same object: the patrol in awake, the rally point in
 * start. Without a brain it does nothing.
 */
#include "game/spawning/enemy_route.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/npc/npc_brain.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<EnemyRoute>("EnemyRoute")
        .field("waypoints", &EnemyRoute::waypoints)
        .field("rallyPoint", &EnemyRoute::rallyPoint)
        .field("run", &EnemyRoute::run);
    return true;
}();
}  // namespace

void EnemyRoute::awake() {
    auto* brain = gameObject().getComponent<shooter::NpcBrain>();
    if (!brain || waypoints.empty()) return;
    brain->waypoints = waypoints;
    // Only an idle brain is put on patrol; one already in another state keeps it and just receives
    // the waypoints.
    if (brain->state == shooter::NpcState::Idle) brain->state = shooter::NpcState::Patrol;
}

void EnemyRoute::start() {
    auto* brain = gameObject().getComponent<shooter::NpcBrain>();
    // The position is read once here, so moving the rally point later doesn't change this order.
    if (Transform* rally = rallyPoint.get(); brain && rally) brain->GoTo(rally->position(), run);
}

}  // namespace quarn::game
