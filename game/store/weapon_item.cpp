/*
 * Fills one store tile from its catalogue records and sends its press back to the store. Init()
 * keeps pointers to the records, paints name and icon, then settles the price badge: hidden for a
 * weapon that is owned or not for sale, otherwise painted and shown. A press runs from the
 * listener added in awake() through OnWeapon() to the manager's InitWeapon(), and does nothing
 * while no manager is set.
 */
#include "game/store/weapon_item.h"

#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/store/weapon_keys.h"
#include "game/store/weapon_stats_setup.h"
#include "game/store/weapon_store_manager.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<WeaponItem>("WeaponItem")
        .field("weaponCategory", &WeaponItem::weaponCategory)
        .field("txt_Name", &WeaponItem::txt_Name)
        .field("img_Weapon", &WeaponItem::img_Weapon)
        .field("img_Selected", &WeaponItem::img_Selected)
        .field("btn_Weapon", &WeaponItem::btn_Weapon)
        .field("txt_WeaponPrice", &WeaponItem::txt_WeaponPrice)
        .field("img_PriceIcon", &WeaponItem::img_PriceIcon)
        .field("myManager", &WeaponItem::myManager)
        .field("pnl_WeaponPrice", &WeaponItem::pnl_WeaponPrice)
        .method("OnWeapon", &WeaponItem::OnWeapon);
    return true;
}();
}  // namespace

void WeaponItem::awake() {
    if (btn_Weapon)
        btn_Weapon->onClick.addListener([self = Ref<WeaponItem>(this)] {
            if (self) self->OnWeapon();
        });
}

void WeaponItem::Init(WeaponCategory& cate, WeaponAttributes& weapon, WeaponStoreManager& manager) {
    // Only addresses are kept here and below, so the vectors holding these records must not
    // reallocate while the tile is in use.
    category = &cate;
    weaponCategory = cate.weaponCategory;
    weaponAttributes = &weapon;
    myManager = &manager;
    if (txt_Name) txt_Name->text = std::string(weapon.name());
    if (img_Weapon) img_Weapon->sprite = weapon.weaponIcon;
    // Stays ahead of the ownership test, which reads the owned key.
    initOwnedKey(weapon);
    if (!weapon.isWeaponPurchaseable || isWeaponOwned(weapon.name())) {
        SetPricePanel(false);
        return;
    }
    ShowPrice(manager.currencySprite(weapon.purchasingAttributes.purchaseType), weapon.purchasingAttributes.weaponPrice);
    manager.paintCurrency(img_PriceIcon.get(), weapon.purchasingAttributes.purchaseType);
    // Comes last, so the badge appears with its icon and amount already in place.
    SetPricePanel(true);
}

void WeaponItem::OnWeapon() {
    if (myManager) myManager->InitWeapon("", *this);
}

void WeaponItem::SetPricePanel(bool val) {
    if (pnl_WeaponPrice) pnl_WeaponPrice->setActive(val);
}

void WeaponItem::ShowPrice(const std::string& currencySprite, int price) {
    if (img_PriceIcon) img_PriceIcon->sprite = currencySprite;
    if (txt_WeaponPrice) txt_WeaponPrice->text = std::to_string(price);
}

}  // namespace quarn::game
