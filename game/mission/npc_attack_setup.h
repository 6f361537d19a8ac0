#pragma once
// Arms a character built by the shooter kit with the game's attack: soldiers fire rifle bursts with a
// muzzle flash, dogs bite. The damage is the fight's difficulty row's, or a fresh row's before the
// fight has one.
#include "engine/core/game_object.h"
#include "kits/shooter/npc/enemy_type.h"

namespace quarn::game {

class NPCAttack;

NPCAttack& armNpc(GameObject& npc, shooter::EnemyType type);

}  // namespace quarn::game
