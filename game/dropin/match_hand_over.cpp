/*
 * Logs a warning and starts nothing; the landing pose passed in goes unused.
 */
#include "game/dropin/match_hand_over.h"

#include "engine/core/world.h"

namespace quarn::game {

void startMatchAt(World& world, Transform& landing) {
    (void)landing;
    world.log().warning("no battle-royale match in this scene to start");
}

}  // namespace quarn::game
