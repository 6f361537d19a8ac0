#pragma once
// The per-weapon persistent keys (owned flag, effective stats, upgrade level) and the rule that turns
// an upgrade level into the stats a fight loads.
#include "game/store/weapon_records.h"

#include <string>
#include <string_view>

namespace quarn::game {

struct WeaponStats {
    int damage = 0;
    int clip = 0;
    int range = 0;
    friend bool operator==(const WeaponStats&, const WeaponStats&) = default;
};

namespace weapon_keys {
inline std::string owned(std::string_view weapon) { return std::string(weapon); }
inline std::string damage(std::string_view weapon) { return std::string(weapon) + "damage"; }
inline std::string clip(std::string_view weapon) { return std::string(weapon) + "clip"; }
inline std::string range(std::string_view weapon) { return std::string(weapon) + "range"; }
inline std::string upgradeLevel(std::string_view weapon) { return std::string(weapon) + "upgradeLevel"; }
}  // namespace weapon_keys

bool isWeaponOwned(std::string_view weapon);
void markWeaponOwned(std::string_view weapon);
// Upgrade steps bought, kept within 0..steps so a damaged key never indexes past the last step.
int weaponUpgradeLevel(const WeaponAttributes& weapon);
WeaponStats storedWeaponStats(std::string_view weapon);

// The stats at the stored level: the record's own below the first step, else step L's.
WeaponStats effectiveStats(const WeaponAttributes& weapon);
// Puts the effective stats into the record and writes them under the three stat keys.
void applyEffectiveStats(WeaponAttributes& weapon);

}  // namespace quarn::game
