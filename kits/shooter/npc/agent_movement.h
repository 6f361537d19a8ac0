#pragma once
// The legs of a fighter led over the navigation mesh (a soldier, a dog, an opponent): each frame it
// reads the fighter's command record and steers the navigation agent, as the player's movement
// reads the player's record. A new order in the record (moveOrder) sends the agent to movePoint,
// walking or, with sprintHold, running; the record's moveToPoint going off stops it; zoomHold
// (aiming) keeps the fighter facing what it aims at instead of the way it walks; lookX turns it.
// The crowd keeps agents apart; the legs also keep a body's distance from the player, whom its own
// legs move, so a fighter never walks into the player's body (or the camera behind it).
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn {
class NavMeshAgent;
}

namespace quarn::shooter {

class FighterCommand;

class AgentMovement : public Component {
public:
    float walkSpeed = 1.8f;
    float runSpeed = 4.5f;

    // Whether an order to this point would be taken: the agent heads only for points near its mesh.
    bool canHeadFor(glm::vec3 point) const;
    glm::vec3 velocity() const;
    // For good (its fighter died): the agent leaves the crowd, and the record is no longer followed.
    void halt();

    void lateUpdate() override;

private:
    NavMeshAgent* agent() const;
    void follow(const FighterCommand& command, NavMeshAgent& walker);
    void keepClearOfPlayers(const NavMeshAgent& walker);

    int followedOrder_ = 0;
    bool heading_ = false, running_ = false, aiming_ = false;
};

}  // namespace quarn::shooter
