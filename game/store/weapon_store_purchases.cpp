/*
 * Takes payment for weapons and upgrade steps, records the result in the saved keys and repaints
 * the detail area. BuyWeapon picks the currency and ends in purchase, which equips the new weapon
 * through SelectWeapon. Upgrades go through OnUpgradeWeapon, one step per press. In both paths
 * nothing is recorded unless trySpend succeeds.
 */
#include "game/store/weapon_store_manager.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/state/game_configuration.h"
#include "game/store/store_menu_bridge.h"
#include "game/store/ui_values.h"
#include "game/store/wallet.h"
#include "game/store/weapon_item.h"
#include "game/store/weapon_keys.h"

namespace quarn::game {

void WeaponStoreManager::BuyWeapon() {
    if (!currentWeaponAttributes) return;
    if (currentWeaponAttributes->purchasingAttributes.purchaseType == PurchaseType::Gold) PurchaseWeaponByGold();
    else PurchaseWeaponByCash();
}

void WeaponStoreManager::PurchaseWeaponByCash() { purchase(PurchaseType::Cash); }
void WeaponStoreManager::PurchaseWeaponByGold() { purchase(PurchaseType::Gold); }

void WeaponStoreManager::purchase(PurchaseType currency) {
    // A weapon already owned is never paid for twice.
    if (!currentWeapon || !shownIsUnownedPurchase()) return;
    WeaponItem& tile = *currentWeapon;
    WeaponAttributes& w = *currentWeaponAttributes;
    if (!trySpend(currency, w.purchasingAttributes.weaponPrice)) {
        const std::string money = currency == PurchaseType::Gold ? "gold" : "cash";
        store_menu::showOneButtonPopup(store_menu::Entry::Top, "Message",
                                       "You don't have enough " + money + " to buy this weapon.", "OK", [] {
                                           GameConfiguration::PlayButtonSound();
                                           store_menu::dismissPopup();
                                       });
        return;
    }
    // This must come before the calls below, which ask again whether the weapon is owned.
    // Otherwise SelectWeapon would see an unowned weapon and go back into BuyWeapon.
    markWeaponOwned(w.name());
    if (tile.category) tile.Init(*tile.category, w, *this);
    InitWeapon("", tile);
    store_menu::refreshTopBar();
    SelectWeapon();
}

// An unowned weapon is bought first. A successful purchase calls this method again, and by then
// the weapon counts as owned, so the second call equips it; a failed one leaves the slot
// unchanged.
void WeaponStoreManager::SelectWeapon() {
    if (!currentWeapon) return;
    if (shownIsUnownedPurchase()) {
        BuyWeapon();
        return;
    }
    // The slot's tile and the equip button follow at once: a weapon just bought shows as equipped.
    equipInEditedSlot(*currentWeapon);
    InitEquipWeaponBtn();
}

void WeaponStoreManager::OnUpgradeWeapon() {
    // Upgrades are bought for a weapon the player has.
    if (!currentWeaponAttributes || !currentWeaponAttributes->isWeaponUpgradeable || shownIsUnownedPurchase()) return;
    WeaponAttributes& w = *currentWeaponAttributes;
    // The saved level is the index of the step to buy. With three steps, level 0 buys
    // weaponUpgrades[0] and saves 1, and level 3 has nothing left to buy.
    const int level = weaponUpgradeLevel(w);
    if (level >= w.upgradeSteps()) return;
    const WeaponUpgrades& step = w.weaponUpgrades[static_cast<std::size_t>(level)];
    // Each step carries its own currency and price, so one weapon can mix cash and gold steps.
    if (!trySpend(step.purchaseType, step.upgradePrice)) {
        const std::string money = step.purchaseType == PurchaseType::Gold ? "gold" : "cash";
        store_menu::showOneButtonPopup(store_menu::Entry::Left, "Failed",
                                       "You don't have enough " + money + " to upgrade this weapon.", "OK",
                                       [] { store_menu::dismissPopup(); });
    } else {
        store_menu::refreshTopBar();
        // A step holds full values, not increments: they replace the saved stats.
        GameConfiguration::SetIntegerGameKeyValue(weapon_keys::damage(w.name()), step.weaponDamage);
        GameConfiguration::SetIntegerGameKeyValue(weapon_keys::clip(w.name()), step.weaponClipSize);
        GameConfiguration::SetIntegerGameKeyValue(weapon_keys::range(w.name()), step.weaponRange);
        GameConfiguration::SetIntegerGameKeyValue(weapon_keys::upgradeLevel(w.name()), level + 1);
    }
    // Runs after a refused payment too. The stats are refreshed before the panel because its bars
    // are drawn from them.
    InitWeaponUpgradeButton();
    InitWeaponStatValues();
    InitWeaponStatsPanel();
}

void WeaponStoreManager::InitWeaponUpgradeButton() {
    if (!currentWeaponAttributes) return;
    const WeaponAttributes& w = *currentWeaponAttributes;
    const int level = weaponUpgradeLevel(w);
    if (level < w.upgradeSteps()) {
        const WeaponUpgrades& step = w.weaponUpgrades[static_cast<std::size_t>(level)];
        setText(txt_CurrentUpgradePrice, std::to_string(step.upgradePrice));
        paintCurrency(img_CurrentUpgradePriceIcon.get(), step.purchaseType);
        SetUpgradePanel(true);
        setText(txt_UpgradeBtn, "Upgrade");
    } else {
        // At the last step the price panel goes away but the button stays, reading Max and not
        // pressable.
        SetUpgradePanel(false);
        setText(txt_UpgradeBtn, "Max");
    }
    showUpgradeButton(true, level < w.upgradeSteps());
}

void WeaponStoreManager::showUpgradeButton(bool shown, bool pressable) {
    if (!btn_UpgradeWeapon) return;
    btn_UpgradeWeapon->interactable = pressable;
    btn_UpgradeWeapon->gameObject().setActive(shown);
}

}  // namespace quarn::game
