/*
 * Paints the two equipped weapons by matching the stored slot keys against the store's tiles.
 * Tiles arrive through setWeapon(); show() then walks them, fills the slot whose key equals a
 * tile's object name and turns on the primary's model. Tiles and models are joined by the record's
 * weaponIndex. In the other direction, openScreen() saves the chosen slot, switches the store's
 * category and then changes page.
 */
#include "game/store/equipment_screen.h"

#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/ui_screen.h"
#include "game/state/game_configuration.h"
#include "game/store/store_menu_bridge.h"
#include "game/store/weapon_item.h"
#include "game/store/weapon_records.h"
#include "game/store/weapon_store_manager.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<EquipmentScreen>("EquipmentScreen")
        .field("txt_PrimaryWeapon", &EquipmentScreen::txt_PrimaryWeapon)
        .field("txt_SecondaryWeapon", &EquipmentScreen::txt_SecondaryWeapon)
        .field("img_PrimaryWeapon", &EquipmentScreen::img_PrimaryWeapon)
        .field("img_SecondaryWeapon", &EquipmentScreen::img_SecondaryWeapon)
        .field("guns", &EquipmentScreen::guns)
        .method("show", &EquipmentScreen::show)
        .method("openScreen", &EquipmentScreen::openScreen);
    return true;
}();

void showSlot(const Ref<Text>& name, const Ref<Image>& icon, const WeaponAttributes& weapon) {
    if (name) name->text = std::string(weapon.name());
    if (icon) icon->sprite = weapon.weaponIcon;
}

GameObject* modelOf(const std::vector<Ref<GameObject>>& guns, const WeaponItem& tile) {
    if (!tile.weaponAttributes) return nullptr;
    // A negative index becomes a huge std::size_t, so one bounds check covers both ends: with 3
    // guns, 3 and -1 both give nullptr.
    const auto index = static_cast<std::size_t>(tile.weaponAttributes->weaponIndex);
    return index < guns.size() ? guns[index].get() : nullptr;
}
}  // namespace

void EquipmentScreen::awake() {
    instance = this;
    // Hides every model, including those that no tile refers to and that show() would therefore
    // not reach.
    for (const Ref<GameObject>& gun : guns)
        if (gun) gun->setActive(false);
    // Must be set before the refresh below, because show() returns at once while it is false.
    awoken_ = true;
    // The page's OnShow is bound to show(); without a page the screen refreshes itself.
    if (auto* page = gameObject().getComponent<UIScreen>()) page->OnShow.invoke();
    else show();
}

void EquipmentScreen::setWeapon(WeaponItem& item) { weapons.emplace_back(&item); }

void EquipmentScreen::hideModel(const WeaponItem& tile) {
    if (GameObject* model = modelOf(guns, tile)) model->setActive(false);
}

void EquipmentScreen::show() {
    if (!awoken_) return;
    const std::string primary = GameConfiguration::GetStringGameKeyValue(GameKey::primaryWeapon);
    const std::string secondary = GameConfiguration::GetStringGameKeyValue(GameKey::secondryWeapon);
    for (const Ref<WeaponItem>& tile : weapons) {
        if (!tile || !tile->weaponAttributes) continue;
        // Switching each tile's model off first clears a former primary. Weapons need distinct
        // indexes, since a later tile with the same one would hide the primary's model again.
        hideModel(*tile);
        // The comparison uses the tile's object name, so that name has to equal the text stored in
        // the slot key. If both keys hold the same weapon, only the primary slot is painted.
        if (primary == tile->gameObject().name) {
            showSlot(txt_PrimaryWeapon, img_PrimaryWeapon, *tile->weaponAttributes);
            if (GameObject* model = modelOf(guns, *tile)) model->setActive(true);
        } else if (secondary == tile->gameObject().name) {
            showSlot(txt_SecondaryWeapon, img_SecondaryWeapon, *tile->weaponAttributes);
        }
    }
}

void EquipmentScreen::openScreen(int i) {
    const int slot = i == 1 ? 0 : 1;
    GameConfiguration::SetIntegerGameKeyValue(GameKey::selectedWeaponType, slot);
    if (WeaponStoreManager::instance) WeaponStoreManager::instance->CustomSwitchBetweenWeaponCategories(slot);
    store_menu::goToPage(store_menu::Page::WeaponStore);
}

}  // namespace quarn::game
