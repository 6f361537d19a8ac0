#pragma once
// Finds the player as characters see it: the object the main camera's control names, and the
// collider below it that follows its lean.
#include "engine/core/world.h"

namespace quarn::shooter {

struct PlayerParts {
    Transform* body = nullptr;
    Transform* lean = nullptr;
};

PlayerParts findPlayer(World& world);
// The lean collider below a player's body, or null.
Transform* findPlayerLean(Transform& body);

}  // namespace quarn::shooter
