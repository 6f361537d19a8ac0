#pragma once
// Something lying about that the player takes by using it under the crosshair: hit points,
// ammunition for a weapon, or a weapon itself. Taken once, then it disappears.
#include "engine/core/component.h"
#include "kits/shooter/player/usable_item.h"
#include "kits/shooter/weapons/weapon_name.h"

namespace quarn::shooter {

enum class PickupKind { Health, Ammo, Weapon };

class Pickup : public Component, public UsableItem {
public:
    PickupKind kind = PickupKind::Ammo;
    float amount = 30;                           // hit points, or rounds
    WeaponName weaponName = WeaponName::Unarmed;  // Ammo: for this weapon (Unarmed: the one in hand)

    bool use(FPSPlayer& player) override;

private:
    bool taken_ = false;
};

}  // namespace quarn::shooter
