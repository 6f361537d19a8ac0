#pragma once
// What one weapon slot holds, as the bridge reports it and the HUD's weapon panel shows it;
// Unarmed is an empty slot.
#include "kits/shooter/weapons/weapon_name.h"

#include <string>

namespace quarn::game {

struct WeaponReadout {
    shooter::WeaponName weapon = shooter::WeaponName::Unarmed;
    std::string name;
    std::string picture;  // a sprite's name
    int roundsPerClip = 0;
    int roundsLeft = 0;
};

}  // namespace quarn::game
