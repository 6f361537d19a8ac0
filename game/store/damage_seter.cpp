/*
 * Copies a weapon's saved stats into this component and passes them on to the kit weapon on the
 * same object. The numbers come from the persistent keys, not from the catalogue, so
 * applyEffectiveStats() must have written them first for an upgrade to count here.
 */
#include "game/store/damage_seter.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"
#include "game/store/kit_weapon_binding.h"
#include "game/store/weapon_keys.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<DamageSeter>("DamageSeter")
        .field("weaponName", &DamageSeter::weaponName)
        .field("damage", &DamageSeter::damage)
        .field("clipSize", &DamageSeter::clipSize)
        .field("range", &DamageSeter::range)
        .field("haveWeapon", &DamageSeter::haveWeapon)
        .method("InitWeaponStats", &DamageSeter::InitWeaponStats);
    return true;
}();

bool isEquipped(std::string_view weapon) {
    return GameConfiguration::GetStringGameKeyValue(GameKey::primaryWeapon) == weapon ||
           GameConfiguration::GetStringGameKeyValue(GameKey::secondryWeapon) == weapon;
}
}  // namespace

void DamageSeter::InitWeaponStats() {
    const std::string_view name = weaponText(weaponName);
    const WeaponStats stats = storedWeaponStats(name);
    damage = stats.damage;
    clipSize = stats.clip;
    range = stats.range;
    world().log().info("****************{} Damage is : {} clipsize is : {} range is : {}", name, damage, clipSize, range);
    // The equipped flag is worked out at this moment from the two slot keys, so a later change of
    // equipment needs another call. The returned bool is not used.
    applyToKitWeapon(gameObject(), {damage, clipSize, static_cast<float>(range), isEquipped(name)});
}

}  // namespace quarn::game
