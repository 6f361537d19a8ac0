#pragma once
// Placed on an object in a scene file, makes it a soldier or a dog when it first comes alive: the
// model (with the weapon it carries), body, head, navigation agent, brain and hit points (its attack
// component may sit beside it).
#include "engine/core/component.h"
#include "kits/shooter/npc/enemy_type.h"

#include <string>

namespace quarn::shooter {

class NpcOutfit : public Component {
public:
    EnemyType enemyType = EnemyType::Soldier;
    std::string model;   // empty: the kind's own model
    std::string weapon;  // the weapon model it carries in its hand; empty: none

    void awake() override;
};

}  // namespace quarn::shooter
