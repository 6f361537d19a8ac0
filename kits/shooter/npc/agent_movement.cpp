#include "kits/shooter/npc/agent_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/player/fps_movement.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<AgentMovement>("AgentMovement")
        .field("walkSpeed", &AgentMovement::walkSpeed)
        .field("runSpeed", &AgentMovement::runSpeed);
    return true;
}();

// Bodies whose feet are further apart in height than this stand on different floors.
constexpr float kSameFloor = 1.5f;
}  // namespace

NavMeshAgent* AgentMovement::agent() const { return gameObject().getComponent<NavMeshAgent>(); }

bool AgentMovement::canHeadFor(glm::vec3 point) const {
    const NavMeshAgent* walker = agent();
    return walker && walker->canHeadFor(point);
}

glm::vec3 AgentMovement::velocity() const {
    const NavMeshAgent* walker = agent();
    return walker && walker->isActiveAndEnabled() ? walker->velocity() : glm::vec3(0);
}

void AgentMovement::halt() {
    if (NavMeshAgent* walker = agent()) walker->setEnabled(false);
    setEnabled(false);
}

// Late, so that whatever wrote the record this frame (its brain, an order from the match, a
// routine) is followed before the crowd next moves the agents.
void AgentMovement::lateUpdate() {
    const FighterCommand* command = gameObject().getComponent<FighterCommand>();
    NavMeshAgent* walker = agent();
    if (!command || !walker) return;
    follow(*command, *walker);
    if (command->lookX != 0) transform().rotate({0, command->lookX, 0}, true);
    if (walker->isActiveAndEnabled()) keepClearOfPlayers(*walker);
}

// Pushed out to touching distance along the line between the two; the crowd takes the agent from
// there on its next step.
void AgentMovement::keepClearOfPlayers(const NavMeshAgent& walker) {
    for (const FPSMovement* legs : world().objectsOfType<FPSMovement>()) {
        if (!legs->isActiveAndEnabled()) continue;  // driving, or walked by its own agent in the crowd
        const glm::vec3 here = transform().position();
        const glm::vec3 player = legs->transform().position();
        if (std::abs(here.y - player.y) > kSameFloor) continue;
        glm::vec3 away{here.x - player.x, 0, here.z - player.z};
        const float distance = glm::length(away);
        const float gap = walker.radius + legs->radius;
        if (distance >= gap) continue;
        away = distance > 1e-4f ? away / distance : -transform().forward();
        transform().setPosition(here + away * (gap - distance));
    }
}

// Only changes are passed on: an agent whose orders did not change keeps walking undisturbed.
void AgentMovement::follow(const FighterCommand& command, NavMeshAgent& walker) {
    if (command.zoomHold != aiming_) walker.updateRotation = !(aiming_ = command.zoomHold);
    if (command.sprintHold != running_) walker.speed = (running_ = command.sprintHold) ? runSpeed : walkSpeed;
    if (command.moveToPoint && command.moveOrder != followedOrder_) {
        followedOrder_ = command.moveOrder;
        heading_ = true;
        walker.speed = running_ ? runSpeed : walkSpeed;
        walker.setStopped(false);
        walker.setDestination(command.movePoint);
    } else if (!command.moveToPoint && heading_) {
        heading_ = false;
        walker.resetPath();
    }
}

}  // namespace quarn::shooter
