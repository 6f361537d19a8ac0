#pragma once
// The weapon a brain's fighter gets when it carries none: a rifle, or a bite for a melee attacker.
// It fires when and where its brain says, never runs dry and makes no noise of its own (the brain
// keeps the pace and sets its damage); it hangs on a "Weapons" rig below the fighter.
#include "engine/core/game_object.h"
#include "kits/shooter/weapons/weapon.h"

namespace quarn::shooter {

class WeaponInventory;

WeaponInventory& issueWeapon(GameObject& fighter, WeaponClass kind);

}  // namespace quarn::shooter
