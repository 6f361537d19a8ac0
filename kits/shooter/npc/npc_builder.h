#pragma once
// Builds a soldier or a dog: its model and animations, a capsule body on the characters' layer that
// moves with a kinematic body, a head that counts head shots, a navigation agent, a brain and hit
// points.
// Its origin is at its feet. It comes back inactive, so the game can add its attack component first.
#include "engine/core/world.h"
#include "kits/shooter/npc/enemy_type.h"

#include <string>

namespace quarn::shooter {

// Which model it wears (empty: the tan uniform for soldiers, the dog's own for dogs) and which
// weapon model it carries in its hand (empty: none).
struct NpcLook {
    std::string model;
    std::string weapon;
};

GameObject& buildNpc(World& world, EnemyType type, glm::vec3 feet, const NpcLook& look = {},
                     Transform* parent = nullptr);
// Gives an existing object all of the above (scenes place characters this way).
void fitOutNpc(GameObject& npc, EnemyType type, const NpcLook& look = {});

}  // namespace quarn::shooter
