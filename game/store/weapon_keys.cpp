/*
 * Works out a weapon's current stats from its saved upgrade level and keeps the saved copies in
 * step. effectiveStats() picks the numbers for the clamped level, and applyEffectiveStats() writes
 * them to both the record and the stat keys. From there storedWeaponStats() can read them by name
 * alone, without the record.
 */
#include "game/store/weapon_keys.h"

#include "game/state/game_configuration.h"

#include <algorithm>

namespace quarn::game {

bool isWeaponOwned(std::string_view weapon) {
    // Only the exact value 1 means owned; 0 or 2 does not.
    return GameConfiguration::GetIntegerGameKeyValue(weapon_keys::owned(weapon)) == 1;
}

void markWeaponOwned(std::string_view weapon) { GameConfiguration::SetIntegerGameKeyValue(weapon_keys::owned(weapon), 1); }

int weaponUpgradeLevel(const WeaponAttributes& weapon) {
    const int stored = GameConfiguration::GetIntegerGameKeyValue(weapon_keys::upgradeLevel(weapon.name()));
    return std::clamp(stored, 0, weapon.upgradeSteps());
}

WeaponStats storedWeaponStats(std::string_view weapon) {
    return {GameConfiguration::GetIntegerGameKeyValue(weapon_keys::damage(weapon)),
            GameConfiguration::GetIntegerGameKeyValue(weapon_keys::clip(weapon)),
            GameConfiguration::GetIntegerGameKeyValue(weapon_keys::range(weapon))};
}

WeaponStats effectiveStats(const WeaponAttributes& weapon) {
    const int level = weaponUpgradeLevel(weapon);
    if (level == 0) return {weapon.weaponDamage, weapon.weaponClipSize, weapon.weaponRange};
    // Level 1 is element 0, so level 3 of 3 uses element 2.
    const WeaponUpgrades& step = weapon.weaponUpgrades[static_cast<std::size_t>(level - 1)];
    return {step.weaponDamage, step.weaponClipSize, step.weaponRange};
}

void applyEffectiveStats(WeaponAttributes& weapon) {
    // Steps hold full values, not increases, so a repeated call at the same level writes the same
    // numbers.
    const WeaponStats stats = effectiveStats(weapon);
    weapon.weaponDamage = stats.damage;
    weapon.weaponClipSize = stats.clip;
    weapon.weaponRange = stats.range;
    GameConfiguration::SetIntegerGameKeyValue(weapon_keys::damage(weapon.name()), stats.damage);
    GameConfiguration::SetIntegerGameKeyValue(weapon_keys::clip(weapon.name()), stats.clip);
    GameConfiguration::SetIntegerGameKeyValue(weapon_keys::range(weapon.name()), stats.range);
}

}  // namespace quarn::game
