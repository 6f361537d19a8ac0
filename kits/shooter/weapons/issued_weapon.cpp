/*
 * Builds a holder below the fighter with one weapon in it, sets the weapon up for a brain to fire,
 * and links fighter, rig and weapon so that each can be reached from the others.
 */
#include "kits/shooter/weapons/issued_weapon.h"

#include "engine/core/world.h"
#include "kits/shooter/weapons/weapon_inventory.h"

namespace quarn::shooter {

WeaponInventory& issueWeapon(GameObject& fighter, WeaponClass kind) {
    World& world = fighter.world();
    GameObject& holder = world.createObject("Weapons", &fighter.transform(), false);
    GameObject& held = world.createObject(kind == WeaponClass::Melee ? "Bite" : "Issued Rifle", &holder.transform(), false);
    auto& weapon = held.addComponent<Weapon>();
    weapon.weaponClass = kind;
    weapon.haveWeapon = true;
    // This only stops spendRound from counting down; Weapon::fire still checks ammo.
    weapon.bottomless = true;
    weapon.fireRate = 0;    // its brain keeps the pace
    weapon.noiseReach = 0;  // its shots alarm nobody: only the player's do
    weapon.spread = weapon.movingSpread = 0;
    weapon.recoil = 0;
    auto& rig = holder.addComponent<WeaponInventory>();
    rig.player = &fighter;
    rig.primary = rig.current = &weapon;
    // The holder is switched on last, when the weapon's values and the rig's links are all in
    // place.
    held.setActive(true);
    holder.setActive(true);
    return rig;
}

}  // namespace quarn::shooter
