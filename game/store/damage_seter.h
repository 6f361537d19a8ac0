#pragma once
// Sits beside a player's weapon in a fight and loads that weapon's damage, magazine and range from
// its persistent keys, marking it carried when it is one of the two equipped weapons.
#include "engine/core/component.h"
#include "game/store/weapon_types.h"

namespace quarn::game {

class DamageSeter : public Component {
public:
    WeaponName weaponName = WeaponName::Unarmed;
    int damage = 0;
    int clipSize = 0;
    int range = 0;
    bool haveWeapon = false;

    // Run by the gameplay scene for each of the player's weapon objects while it sets the player up.
    void InitWeaponStats();
};

}  // namespace quarn::game
