/*
 * Registers the catalogue's record types under their field names, so that a file can be read into
 * them, and tells whether a category holds an available weapon. The records nest: a category holds
 * weapons, a weapon holds a price and upgrade steps, and both of those hold the video settings.
 * Registration follows that nesting from the inside out.
 */
#include "game/store/weapon_records.h"

#include "engine/scene/reflection.h"

#include <algorithm>

namespace quarn::game {

namespace {

// Initialising this constant runs the lambda; its value is not read. Each string has to match the
// key in the JSON file letter for letter, unusual spellings included.
const bool registered = [] {
    reflectRecord<WatchVideoAttributes>("WatchVideoAttributes")
        .field("isItemAvaiableOnRewardedVideo", &WatchVideoAttributes::isItemAvaiableOnRewardedVideo)
        .field("totalVideosCount", &WatchVideoAttributes::totalVideosCount);
    reflectRecord<WeaponPurchaseable>("WeaponPurchaseable")
        .field("purchaseType", &WeaponPurchaseable::purchaseType)
        .field("weaponPrice", &WeaponPurchaseable::weaponPrice)
        .field("watchVideo", &WeaponPurchaseable::watchVideo);
    reflectRecord<WeaponUpgrades>("WeaponUpgrades")
        .field("upgradeCount", &WeaponUpgrades::upgradeCount)
        .field("purchaseType", &WeaponUpgrades::purchaseType)
        .field("upgradePrice", &WeaponUpgrades::upgradePrice)
        .field("weaponDamage", &WeaponUpgrades::weaponDamage)
        .field("weaponClipSize", &WeaponUpgrades::weaponClipSize)
        .field("weaponRange", &WeaponUpgrades::weaponRange)
        .field("watchVideo", &WeaponUpgrades::watchVideo);
    // Although weaponObj is registered with the rest, the catalogue's rules refuse a file that
    // sets it.
    reflectRecord<WeaponAttributes>("WeaponAttributes")
        .field("weaponName", &WeaponAttributes::weaponName)
        .field("weaponObj", &WeaponAttributes::weaponObj)
        .field("weaponIcon", &WeaponAttributes::weaponIcon)
        .field("weaponDamage", &WeaponAttributes::weaponDamage)
        .field("weaponClipSize", &WeaponAttributes::weaponClipSize)
        .field("weaponRange", &WeaponAttributes::weaponRange)
        .field("weaponIndex", &WeaponAttributes::weaponIndex)
        .field("isAvailable", &WeaponAttributes::isAvailable)
        .field("isWeaponPurchaseable", &WeaponAttributes::isWeaponPurchaseable)
        .field("isWeaponUpgradeable", &WeaponAttributes::isWeaponUpgradeable)
        .field("purchasingAttributes", &WeaponAttributes::purchasingAttributes)
        .field("weaponUpgrades", &WeaponAttributes::weaponUpgrades)
        .field("weaponLevel", &WeaponAttributes::weaponLevel);
    reflectRecord<WeaponCategory>("WeaponCategory")
        .field("weaponCategory", &WeaponCategory::weaponCategory)
        .field("max_WeaponDamage", &WeaponCategory::max_WeaponDamage)
        .field("max_WeaponClip", &WeaponCategory::max_WeaponClip)
        .field("max_WeaponRange", &WeaponCategory::max_WeaponRange)
        .field("weapons", &WeaponCategory::weapons);
    return true;
}();

}  // namespace

bool WeaponCategory::hasAvailableWeapon() const {
    // An empty category gives false. Since isAvailable starts as true, a weapon whose entry leaves
    // it out counts as available; price and ownership play no part.
    return std::any_of(weapons.begin(), weapons.end(), [](const WeaponAttributes& w) { return w.isAvailable; });
}

}  // namespace quarn::game
