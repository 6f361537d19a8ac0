/*
 * Builds weapon catalogues from small helper functions and a menu whose store and equipment pages
 * tests can drive. A test calls build() first; it creates the pages, hands their widgets and
 * templates to the store and then finishes the menu, at which point the store fills itself from
 * the catalogue. After that, the helpers press tiles and read labels, panels and stored keys.
 * Helpers that use the shop, a page or the popup need build() to have run, because these pointers
 * are null or empty before it.
 */
#pragma once
// A weapon store page and an equipment page built in code, as the menu scene lays them out, on a
// fresh data folder with the first-run defaults written.
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/game_configuration.h"
#include "game/store/category_item.h"
#include "game/store/equipment_screen.h"
#include "game/store/weapon_item.h"
#include "game/store/weapon_store_manager.h"
#include "game/menus/ui_screen.h"
#include "tests/game/menus/menu_fixture.h"

namespace quarn::testing {

// The values are filled in by position, so they must follow the order of the struct's fields. The
// first and last fields stay empty.
inline game::WeaponUpgrades step(game::PurchaseType type, int price, int damage, int clip, int range) {
    return {"", type, price, damage, clip, range, {}};
}

// Makes a weapon with neither a price nor upgrades. The icon is the weapon's text with a prefix,
// such as "icon_M4", which tests can compare with the sprite shown.
inline game::WeaponAttributes weapon(game::WeaponName name, int damage, int clip, int range) {
    game::WeaponAttributes w;
    w.weaponName = name;
    w.weaponIcon = "icon_" + std::string(game::weaponText(name));
    w.weaponDamage = damage, w.weaponClipSize = clip, w.weaponRange = range;
    w.weaponIndex = static_cast<int>(name);
    return w;
}

// Works on its own copy and returns it, so it can wrap weapon() and be wrapped by upgradeable() in
// turn.
inline game::WeaponAttributes forSale(game::WeaponAttributes w, game::PurchaseType type, int price) {
    w.isWeaponPurchaseable = true;
    w.purchasingAttributes = {type, price, {}};
    return w;
}

// The flag and the list are set together. The steps keep their order, so the first one is the
// first upgrade on offer.
inline game::WeaponAttributes upgradeable(game::WeaponAttributes w, std::vector<game::WeaponUpgrades> steps) {
    w.isWeaponUpgradeable = true;
    w.weaponUpgrades = std::move(steps);
    return w;
}

// The three numbers are the same for each category, so test catalogues differ only in names and
// weapons.
inline game::WeaponCategory category(std::string name, std::vector<game::WeaponAttributes> weapons) {
    return {std::move(name), 100, 50, 400, std::move(weapons)};
}

// Assault (M4 owned with three steps, AK47 for 500 cash), an all-unavailable category, Pistols
// (M1911 owned, not upgradeable), Sniper (for 30 gold).
inline std::vector<game::WeaponCategory> smallCatalogue() {
    using game::PurchaseType;
    using game::WeaponName;
    // The knife has a price like any weapon for sale, and only the flag on the next line makes it
    // unavailable. As it is alone in its category, that category has nothing to offer.
    game::WeaponAttributes hiddenKnife = forSale(weapon(WeaponName::Knife, 30, 0, 2), PurchaseType::Cash, 50);
    hiddenKnife.isAvailable = false;
    return {
        category("Assault", {upgradeable(weapon(WeaponName::M4, 30, 30, 150),
                                         {step(PurchaseType::Cash, 100, 35, 35, 170), step(PurchaseType::Cash, 200, 40, 40, 190),
                                          step(PurchaseType::Gold, 25, 50, 45, 220)}),
                             upgradeable(forSale(weapon(WeaponName::AK47, 35, 30, 160), PurchaseType::Cash, 500),
                                         {step(PurchaseType::Cash, 150, 40, 35, 180)})}),
        category("Hidden", {hiddenKnife}),
        category("Pistols", {weapon(WeaponName::M1911, 20, 7, 60)}),
        category("Sniper", {forSale(weapon(WeaponName::Sniper, 90, 5, 380), PurchaseType::Gold, 30)}),
    };
}

class StorePage : public game::testing::MenuFixture {
protected:
    // The two instances are static and outlive a test. They are cleared here, before the base
    // fixture destroys the world, so the next test does not start with the pages of this one.
    ~StorePage() override {
        game::WeaponStoreManager::instance.reset();
        game::EquipmentScreen::instance.reset();
    }

    // Creates a named child with a RectTransform and the requested component, and returns that
    // component. The world owns the object, so callers keep only a pointer or reference.
    template <class T>
    T& child(Transform& parent, const std::string& name) {
        GameObject& o = world.createObject(name, &parent);
        o.addComponent<RectTransform>();
        return o.addComponent<T>();
    }
    GameObject& panel(Transform& parent, const std::string& name) {
        GameObject& o = world.createObject(name, &parent);
        o.addComponent<RectTransform>();
        return o;
    }

    // Builds the menu with a main page and both store pages; the store builds itself when the menu
    // is activated, after the equipment page.
    void build(std::vector<game::WeaponCategory> catalogue = smallCatalogue()) {
        beginMenu();
        mainPage = &page(game::UIScreenType::MainScreen, true);
        // This sets the equipment pointer, which is handed to the shop further down, so it has to
        // run first. The templates and detail widgets must likewise be in place before
        // finishMenu(), since the store builds itself from them at that point.
        buildEquipmentPage();
        storePage = &page(game::UIScreenType::WeaponSelectionScreen, false);
        shop = &storePage->gameObject().addComponent<game::WeaponStoreManager>();
        shop->weaponCategories = std::move(catalogue);
        shop->equipmentScreen = equipment;
        buildTemplates(storePage->transform());
        buildDetail(storePage->transform());
        addDim();
        addPopup();
        finishMenu();
    }
    // Lets the page fades run to their end.
    void settle() { run(1.0); }
    game::UIScreenType activePage() const { return manager->activeScreen->screenID; }

    // Looks a tile up by weapon and throws if there is none, so a wrong name ends the test with an
    // exception and not with a null reference.
    game::WeaponItem& tile(game::WeaponName name) {
        for (auto& entry : shop->dic_AllWeapons)
            if (entry.name == name) return *entry.weaponItem;
        throw std::runtime_error("no tile");
    }
    // Matches the tab by its category name, such as "Sniper", and throws when no tab carries it.
    game::CategoryItem& tab(const std::string& name) {
        for (auto& t : shop->ref_WeaponCategories)
            if (t->category == name) return *t;
        throw std::runtime_error("no tab");
    }
    // Goes through the tile's button, so the click wiring is tested along with the detail view.
    void show(game::WeaponName name) { tile(name).btn_Weapon->onClick.invoke(); }
    std::string equipLabel() const { return shop->txt_EquipWeapon->text; }
    bool equipShown() const { return shop->btn_EquipWeapon->gameObject().activeSelf(); }
    bool upgradeShown() const { return shop->pnl_UpgradeWeapon->activeSelf(); }
    bool purchaseShown() const { return shop->pnl_PurchaseWeapon->activeSelf(); }
    std::string shownName() const { return shop->txt_WeaponName->text; }
    // Chooses the slot that equipping works on: 0 is the primary slot and 1 the secondary.
    void editSlot(int slot) { game::GameConfiguration::SetIntegerGameKeyValue(game::GameKey::selectedWeaponType, slot); }
    int cash() const { return game::GameConfiguration::GetIntegerGameKeyValue(game::GameKey::Dollars); }
    int gold() const { return game::GameConfiguration::GetIntegerGameKeyValue(game::GameKey::Gold); }
    std::string slotKey(game::GameKey slot) const { return game::GameConfiguration::GetStringGameKeyValue(slot); }

    // True only if the popup is visible and the title, description and button text all match. The
    // parameter hides the text() helper of the same name, which is why the calls go through this.
    bool popupShown(const std::string& title, const std::string& text) const {
        return popupComponent->visibility && this->text(popupComponent->title) == title &&
               this->text(popupComponent->description) == text && this->text(popupComponent->button1Text) == "OK";
    }
    void pressPopupOk() { popupComponent->button1->onClick.invoke(); }

    // Another name for the base fixture's store. The base is constructed first, so the pointer is
    // already set here.
    PreferenceStore* prefs = store;
    game::WeaponStoreManager* shop = nullptr;
    game::UIScreen* storePage = nullptr;
    game::UIScreen* equipmentPage = nullptr;
    game::EquipmentScreen* equipment = nullptr;
    GameObject* models = nullptr;

private:
    void buildEquipmentPage() {
        equipmentPage = &page(game::UIScreenType::EquipmentScreen, false);
        // From here on the local name hides the fixture's page() function, so the page has to be
        // created on the line above.
        GameObject& page = equipmentPage->gameObject();
        equipment = &page.addComponent<game::EquipmentScreen>();
        // The listener holds a Ref and tests it before use, so it does nothing if the screen is
        // gone by the time the page shows. Each showing calls show(), which reads the slot keys
        // again.
        equipmentPage->OnShow.addListener([screen = Ref<game::EquipmentScreen>(equipment)] {
            if (screen) screen->show();
        });
        equipment->txt_PrimaryWeapon = &child<Text>(page.transform(), "PrimaryName");
        equipment->txt_SecondaryWeapon = &child<Text>(page.transform(), "SecondaryName");
        equipment->img_PrimaryWeapon = &child<Image>(page.transform(), "PrimaryIcon");
        equipment->img_SecondaryWeapon = &child<Image>(page.transform(), "SecondaryIcon");
        GameObject& guns = panel(page.transform(), "Guns");
        // The loop includes Unused, so there is one model for each enum value and the index equals
        // that value.
        for (int i = 0; i <= static_cast<int>(game::WeaponName::Unused); ++i)
            equipment->guns.emplace_back(&panel(guns.transform(), "Gun" + std::to_string(i)));
    }

    // Creates the containers and the three templates for tabs, showcases and tiles. Each template
    // gets its components and children before it is marked and handed to the shop.
    void buildTemplates(Transform& page) {
        GameObject& tabs = panel(page, "Tabs");
        GameObject& showcases = panel(page, "Showcases");
        shop->pnl_WeaponCategory = &tabs.transform();
        shop->pnl_WeaponShowcase = &showcases.transform();

        GameObject& tabTemplate = panel(page, "TabTemplate");
        auto& tab = tabTemplate.addComponent<game::CategoryItem>();
        tabTemplate.addComponent<Image>();
        tabTemplate.addComponent<CanvasGroup>();
        tab.btn_Category = &tabTemplate.addComponent<Button>();
        tab.txt_CategoryName = &child<Text>(tabTemplate.transform(), "Label");
        world.markTemplate(tabTemplate);
        shop->item_WeaponCategory = &tabTemplate;

        GameObject& showcaseTemplate = panel(page, "ShowcaseTemplate");
        world.markTemplate(showcaseTemplate);
        shop->item_WeaponShowcase = &showcaseTemplate;

        GameObject& tileTemplate = panel(page, "TileTemplate");
        auto& tile = tileTemplate.addComponent<game::WeaponItem>();
        tile.btn_Weapon = &tileTemplate.addComponent<Button>();
        tile.txt_Name = &child<Text>(tileTemplate.transform(), "Name");
        tile.img_Weapon = &child<Image>(tileTemplate.transform(), "Icon");
        tile.img_Selected = &panel(tileTemplate.transform(), "Selected");
        // The price and the currency icon are children of the badge, so hiding the badge hides
        // both.
        GameObject& badge = panel(tileTemplate.transform(), "PriceBadge");
        tile.pnl_WeaponPrice = &badge;
        tile.txt_WeaponPrice = &child<Text>(badge.transform(), "Price");
        tile.img_PriceIcon = &child<Image>(badge.transform(), "Currency");
        world.markTemplate(tileTemplate);
        shop->item_Weapon = &tileTemplate;

        models = &panel(page, "Models");
        shop->pnl_WeaponModels = &models->transform();
        // The models are added in enum order and named after their weapons, unlike the equipment
        // page's models, which have numbered names.
        for (int i = 0; i <= static_cast<int>(game::WeaponName::Unused); ++i)
            panel(models->transform(), std::string(game::weaponText(static_cast<game::WeaponName>(i))));
    }

    // Creates the widgets that describe the selected weapon and its purchase, upgrade and equip
    // controls.
    void buildDetail(Transform& page) {
        shop->txt_WeaponName = &child<Text>(page, "WeaponName");
        // Each entry pairs a member pointer with an object name, and the loop stores the new image
        // through that pointer. Only the first entry spells out std::pair, as the others take its
        // type; the six fields must therefore share one type.
        for (auto [field, name] : {std::pair{&game::WeaponStoreManager::img_WeaponCurrentDamageBar, "DamageBar"},
                                   {&game::WeaponStoreManager::img_WeaponCurrentClipBar, "ClipBar"},
                                   {&game::WeaponStoreManager::img_WeaponCurrentRangeBar, "RangeBar"},
                                   {&game::WeaponStoreManager::img_WeaponUpgradeDamageBar, "NextDamageBar"},
                                   {&game::WeaponStoreManager::img_WeaponUpgradeClipBar, "NextClipBar"},
                                   {&game::WeaponStoreManager::img_WeaponUpgradeRangeBar, "NextRangeBar"}})
            shop->*field = &child<Image>(page, name);

        GameObject& purchase = panel(page, "Purchase");
        shop->pnl_PurchaseWeapon = &purchase;
        shop->btn_PurchaseWeapon = &child<Button>(purchase.transform(), "Buy");
        shop->txt_WeaponPrice = &child<Text>(purchase.transform(), "Price");
        shop->img_PriceIcon = &child<Image>(purchase.transform(), "Currency");

        GameObject& upgrade = panel(page, "Upgrade");
        shop->pnl_UpgradeWeapon = &upgrade;
        shop->txt_CurrentUpgradePrice = &child<Text>(upgrade.transform(), "Price");
        shop->img_CurrentUpgradePriceIcon = &child<Image>(upgrade.transform(), "Currency");
        // The button sits on the page and not in the upgrade panel, so hiding the panel does not
        // hide the button. upgradeShown() looks at the panel alone.
        shop->btn_UpgradeWeapon = &child<Button>(page, "UpgradeButton");
        shop->txt_UpgradeBtn = &child<Text>(shop->btn_UpgradeWeapon->transform(), "Label");

        shop->btn_EquipWeapon = &child<Button>(page, "Equip");
        // This label is not assigned to the shop here, although equipLabel() reads
        // txt_EquipWeapon. The store has to set that field itself, so the child must stay under
        // the button.
        child<Text>(shop->btn_EquipWeapon->transform(), "Label");
    }
};

}  // namespace quarn::testing
