#pragma once
// The weapon catalogue's records: categories of weapons, each weapon with its base stats, its price
// and its upgrade steps. Authored in content/weapons.json; only the effective stats change in memory.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/store/weapon_types.h"

#include <string>
#include <vector>

namespace quarn::game {

// Authored for a reward-video unlock that nothing offers yet.
struct WatchVideoAttributes {
    bool isItemAvaiableOnRewardedVideo = false;
    int totalVideosCount = 0;
};

struct WeaponPurchaseable {
    PurchaseType purchaseType = PurchaseType::Cash;
    int weaponPrice = 0;
    WatchVideoAttributes watchVideo;
};

// One upgrade step: its price and the weapon's stats once it is bought.
struct WeaponUpgrades {
    std::string upgradeCount;
    PurchaseType purchaseType = PurchaseType::Cash;
    int upgradePrice = 0;
    int weaponDamage = 0;
    int weaponClipSize = 0;
    int weaponRange = 0;
    WatchVideoAttributes watchVideo;
};

struct WeaponAttributes {
    WeaponName weaponName = WeaponName::Unarmed;
    Ref<GameObject> weaponObj;  // the showcase model, found by the store in its scene
    std::string weaponIcon;     // sprite name
    int weaponDamage = 0;
    int weaponClipSize = 0;
    int weaponRange = 0;
    int weaponIndex = 0;  // the model's index on the equipment screen
    bool isAvailable = true;
    bool isWeaponPurchaseable = false;
    bool isWeaponUpgradeable = false;
    WeaponPurchaseable purchasingAttributes;
    std::vector<WeaponUpgrades> weaponUpgrades;
    int weaponLevel = 0;

    std::string_view name() const { return weaponText(weaponName); }
    int upgradeSteps() const { return static_cast<int>(weaponUpgrades.size()); }
};

struct WeaponCategory {
    std::string weaponCategory;
    int max_WeaponDamage = 1;
    int max_WeaponClip = 1;
    int max_WeaponRange = 1;
    std::vector<WeaponAttributes> weapons;

    bool hasAvailableWeapon() const;
};

}  // namespace quarn::game
