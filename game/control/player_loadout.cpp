/*
 * Hands stored weapon stats to the shooter kit's weapons and equips the two saved slots when the
 * rig awakes.
 */
#include "game/control/player_loadout.h"

#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"
#include "game/store/damage_seter.h"
#include "game/store/kit_weapon_binding.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<PlayerLoadout>("PlayerLoadout").field("weapons", &PlayerLoadout::weapons);
    // Tells the stat loaders how to write into a kit weapon; this runs at static initialization,
    // before any rig awakes.
    registerKitWeapon<shooter::Weapon>([](shooter::Weapon& weapon, const LoadedWeaponStats& stats) {
        weapon.applyStoredStats(stats.damage, stats.clipSize, stats.range, stats.haveWeapon);
    });
    return true;
}();

WeaponName equipped(GameKey slot) {
    // Text that names no weapon counts as Unarmed.
    return weaponFromText(GameConfiguration::GetStringGameKeyValue(slot)).value_or(WeaponName::Unarmed);
}
}  // namespace

void PlayerLoadout::awake() {
    GameObject* rig = weapons.get();
    shooter::WeaponInventory* inventory = rig ? rig->getComponent<shooter::WeaponInventory>() : nullptr;
    if (!inventory) return;
    // Stats go in before equip, so the inventory works with loaded weapons and not with their
    // defaults.
    for (DamageSeter* loader : rig->getComponentsInChildren<DamageSeter>(true)) loader->InitWeaponStats();
    inventory->equip(equipped(GameKey::primaryWeapon), equipped(GameKey::secondryWeapon));
}

}  // namespace quarn::game
