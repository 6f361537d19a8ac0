/*
 * Gives the player health, ammunition or a weapon when the pickup is used, and removes the pickup
 * only if something was really taken. A full player, a full reserve or a weapon already owned
 * leaves it lying there for later.
 */
#include "kits/shooter/weapons/pickup.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"

#include <algorithm>

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectEnum<PickupKind>("PickupKind",
                            {{"Health", PickupKind::Health}, {"Ammo", PickupKind::Ammo}, {"Weapon", PickupKind::Weapon}});
    reflectComponent<Pickup>("Pickup")
        .field("kind", &Pickup::kind)
        .field("amount", &Pickup::amount)
        .field("weaponName", &Pickup::weaponName);
    return true;
}();

bool addAmmo(Weapon& weapon, int rounds) {
    if (weapon.reserveAmmo >= weapon.maximumReserve || weapon.weaponClass == WeaponClass::Melee) return false;
    // Rounds above the maximum are lost: 80 in reserve with 30 added and a maximum of 100 gives
    // 100, and still counts as taken.
    weapon.reserveAmmo = std::min(weapon.maximumReserve, weapon.reserveAmmo + rounds);
    return true;
}

bool takeWeapon(WeaponInventory& rig, WeaponName name) {
    Weapon* weapon = rig.find(name);
    if (!weapon || weapon->haveWeapon) return false;
    weapon->haveWeapon = true;
    // The new weapon takes the place of the one in hand.
    if (rig.current.get() == rig.secondary.get() && rig.secondary) rig.secondary = weapon;
    else rig.primary = weapon;
    rig.switchTo(name);
    return true;
}
}  // namespace

bool Pickup::use(FPSPlayer& player) {
    if (taken_) return false;
    WeaponInventory* rig = WeaponInventory::of(player.gameObject());
    bool took = false;
    switch (kind) {
        case PickupKind::Health: took = player.heal(amount); break;
        case PickupKind::Ammo: {
            Weapon* weapon = !rig ? nullptr : weaponName == WeaponName::Unarmed ? rig->current.get() : rig->find(weaponName);
            // The amount is cut to whole rounds, so 7.9 gives 7.
            took = weapon && addAmmo(*weapon, int(amount));
            break;
        }
        case PickupKind::Weapon: took = rig && takeWeapon(*rig, weaponName); break;
    }
    if (!took) return false;
    // Blocks a second use, should one arrive while the object still exists.
    taken_ = true;
    world().destroy(gameObject());
    return true;
}

}  // namespace quarn::shooter
