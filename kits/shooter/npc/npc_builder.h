#pragma once
// Builds a soldier or a dog from primitive shapes: a capsule body on the characters' layer that moves
// with a kinematic body, a head that counts head shots, a navigation agent, a brain and hit points.
// Its origin is at its feet. It comes back inactive, so the game can add its attack component first.
#include "engine/core/color.h"
#include "engine/core/world.h"
#include "kits/shooter/npc/enemy_type.h"

namespace quarn::shooter {

struct NpcLook {
    Color uniform{0.36f, 0.42f, 0.25f, 1};
};

GameObject& buildNpc(World& world, EnemyType type, glm::vec3 feet, const NpcLook& look = {},
                     Transform* parent = nullptr);

}  // namespace quarn::shooter
