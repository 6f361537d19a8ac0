/*
 * Gives the object owning the body found by the shooter kit, or null without one.
 */
#include "game/mission/player_shim.h"

#include "kits/shooter/npc/player_lookup.h"

namespace quarn::game {

GameObject* findPlayerObject(World& world) {
    Transform* body = shooter::findPlayer(world).body;
    return body ? &body->gameObject() : nullptr;
}

}  // namespace quarn::game
