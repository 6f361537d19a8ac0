#pragma once
// Stand-in for the player's movement and camera control until they land: the player is the object
// tagged "Player" with the player's damage receiver, and its movement says whether it crouches.
#include "engine/core/world.h"

namespace quarn::game {

class PlayerMovementShim : public Component {
public:
    virtual bool crouching() const = 0;
    virtual bool prone() const = 0;
};

GameObject* findPlayerObject(World& world);

}  // namespace quarn::game
