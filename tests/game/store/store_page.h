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
#include "tests/game/store/store_fixture.h"

namespace quarn::testing {

inline game::WeaponUpgrades step(game::PurchaseType type, int price, int damage, int clip, int range) {
    return {"", type, price, damage, clip, range, {}};
}

inline game::WeaponAttributes weapon(game::WeaponName name, int damage, int clip, int range) {
    game::WeaponAttributes w;
    w.weaponName = name;
    w.weaponIcon = "icon_" + std::string(game::weaponText(name));
    w.weaponDamage = damage, w.weaponClipSize = clip, w.weaponRange = range;
    w.weaponIndex = static_cast<int>(name);
    return w;
}

inline game::WeaponAttributes forSale(game::WeaponAttributes w, game::PurchaseType type, int price) {
    w.isWeaponPurchaseable = true;
    w.purchasingAttributes = {type, price, {}};
    return w;
}

inline game::WeaponAttributes upgradeable(game::WeaponAttributes w, std::vector<game::WeaponUpgrades> steps) {
    w.isWeaponUpgradeable = true;
    w.weaponUpgrades = std::move(steps);
    return w;
}

inline game::WeaponCategory category(std::string name, std::vector<game::WeaponAttributes> weapons) {
    return {std::move(name), 100, 50, 400, std::move(weapons)};
}

// Assault (M4 owned with three steps, AK47 for 500 cash), an all-unavailable category, Pistols
// (M1911 owned, not upgradeable), Sniper (for 30 gold).
inline std::vector<game::WeaponCategory> smallCatalogue() {
    using game::PurchaseType;
    using game::WeaponName;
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

class StorePage : public StoreWorld {
protected:
    ~StorePage() override {
        game::WeaponStoreManager::instance.reset();
        game::EquipmentScreen::instance.reset();
    }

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

    void writeFirstRunDefaults() {
        world.createObject("Config").addComponent<game::GameConfiguration>();
        game::GameConfiguration::instance.reset();
    }

    // Builds both pages; the store builds itself when activated.
    void build(std::vector<game::WeaponCategory> catalogue = smallCatalogue()) {
        writeFirstRunDefaults();
        GameObject& root = world.createObject("MenuRoot", nullptr, false);
        Transform& r = root.transform();
        buildEquipmentPage(r);
        GameObject& page = panel(r, "WeaponStore");
        store = &page.addComponent<game::WeaponStoreManager>();
        store->weaponCategories = std::move(catalogue);
        store->equipmentScreen = equipment;
        buildTemplates(page.transform());
        buildDetail(page.transform());
        root.setActive(true);
    }

    game::WeaponItem& tile(game::WeaponName name) {
        for (auto& entry : store->dic_AllWeapons)
            if (entry.name == name) return *entry.weaponItem;
        throw std::runtime_error("no tile");
    }
    game::CategoryItem& tab(const std::string& name) {
        for (auto& t : store->ref_WeaponCategories)
            if (t->category == name) return *t;
        throw std::runtime_error("no tab");
    }
    void show(game::WeaponName name) { tile(name).btn_Weapon->onClick.invoke(); }
    std::string equipLabel() const { return store->txt_EquipWeapon->text; }
    bool equipShown() const { return store->btn_EquipWeapon->gameObject().activeSelf(); }
    bool upgradeShown() const { return store->pnl_UpgradeWeapon->activeSelf(); }
    bool purchaseShown() const { return store->pnl_PurchaseWeapon->activeSelf(); }
    std::string shownName() const { return store->txt_WeaponName->text; }
    void editSlot(int slot) { game::GameConfiguration::SetIntegerGameKeyValue(game::GameKey::selectedWeaponType, slot); }
    int cash() const { return game::GameConfiguration::GetIntegerGameKeyValue(game::GameKey::Dollars); }
    int gold() const { return game::GameConfiguration::GetIntegerGameKeyValue(game::GameKey::Gold); }
    std::string slotKey(game::GameKey slot) const { return game::GameConfiguration::GetStringGameKeyValue(slot); }

    bool popupShown(const std::string& title, const std::string& text) {
        return world.log().contains("popup \"" + title + "\": " + text);
    }

    game::WeaponStoreManager* store = nullptr;
    game::EquipmentScreen* equipment = nullptr;
    GameObject* models = nullptr;

private:
    void buildEquipmentPage(Transform& root) {
        GameObject& page = panel(root, "Equipment");
        equipment = &page.addComponent<game::EquipmentScreen>();
        equipment->txt_PrimaryWeapon = &child<Text>(page.transform(), "PrimaryName");
        equipment->txt_SecondaryWeapon = &child<Text>(page.transform(), "SecondaryName");
        equipment->img_PrimaryWeapon = &child<Image>(page.transform(), "PrimaryIcon");
        equipment->img_SecondaryWeapon = &child<Image>(page.transform(), "SecondaryIcon");
        GameObject& guns = panel(page.transform(), "Guns");
        for (int i = 0; i <= static_cast<int>(game::WeaponName::Unused); ++i)
            equipment->guns.emplace_back(&panel(guns.transform(), "Gun" + std::to_string(i)));
    }

    void buildTemplates(Transform& page) {
        GameObject& tabs = panel(page, "Tabs");
        GameObject& showcases = panel(page, "Showcases");
        store->pnl_WeaponCategory = &tabs.transform();
        store->pnl_WeaponShowcase = &showcases.transform();

        GameObject& tabTemplate = panel(page, "TabTemplate");
        auto& tab = tabTemplate.addComponent<game::CategoryItem>();
        tabTemplate.addComponent<Image>();
        tabTemplate.addComponent<CanvasGroup>();
        tab.btn_Category = &tabTemplate.addComponent<Button>();
        tab.txt_CategoryName = &child<Text>(tabTemplate.transform(), "Label");
        world.markTemplate(tabTemplate);
        store->item_WeaponCategory = &tabTemplate;

        GameObject& showcaseTemplate = panel(page, "ShowcaseTemplate");
        world.markTemplate(showcaseTemplate);
        store->item_WeaponShowcase = &showcaseTemplate;

        GameObject& tileTemplate = panel(page, "TileTemplate");
        auto& tile = tileTemplate.addComponent<game::WeaponItem>();
        tile.btn_Weapon = &tileTemplate.addComponent<Button>();
        tile.txt_Name = &child<Text>(tileTemplate.transform(), "Name");
        tile.img_Weapon = &child<Image>(tileTemplate.transform(), "Icon");
        tile.img_Selected = &panel(tileTemplate.transform(), "Selected");
        GameObject& badge = panel(tileTemplate.transform(), "PriceBadge");
        tile.pnl_WeaponPrice = &badge;
        tile.txt_WeaponPrice = &child<Text>(badge.transform(), "Price");
        tile.img_PriceIcon = &child<Image>(badge.transform(), "Currency");
        world.markTemplate(tileTemplate);
        store->item_Weapon = &tileTemplate;

        models = &panel(page, "Models");
        store->pnl_WeaponModels = &models->transform();
        for (int i = 0; i <= static_cast<int>(game::WeaponName::Unused); ++i)
            panel(models->transform(), std::string(game::weaponText(static_cast<game::WeaponName>(i))));
    }

    void buildDetail(Transform& page) {
        store->txt_WeaponName = &child<Text>(page, "WeaponName");
        for (auto [field, name] : {std::pair{&game::WeaponStoreManager::img_WeaponCurrentDamageBar, "DamageBar"},
                                   {&game::WeaponStoreManager::img_WeaponCurrentClipBar, "ClipBar"},
                                   {&game::WeaponStoreManager::img_WeaponCurrentRangeBar, "RangeBar"},
                                   {&game::WeaponStoreManager::img_WeaponUpgradeDamageBar, "NextDamageBar"},
                                   {&game::WeaponStoreManager::img_WeaponUpgradeClipBar, "NextClipBar"},
                                   {&game::WeaponStoreManager::img_WeaponUpgradeRangeBar, "NextRangeBar"}})
            store->*field = &child<Image>(page, name);

        GameObject& purchase = panel(page, "Purchase");
        store->pnl_PurchaseWeapon = &purchase;
        store->btn_PurchaseWeapon = &child<Button>(purchase.transform(), "Buy");
        store->txt_WeaponPrice = &child<Text>(purchase.transform(), "Price");
        store->img_PriceIcon = &child<Image>(purchase.transform(), "Currency");

        GameObject& upgrade = panel(page, "Upgrade");
        store->pnl_UpgradeWeapon = &upgrade;
        store->txt_CurrentUpgradePrice = &child<Text>(upgrade.transform(), "Price");
        store->img_CurrentUpgradePriceIcon = &child<Image>(upgrade.transform(), "Currency");
        store->btn_UpgradeWeapon = &child<Button>(page, "UpgradeButton");
        store->txt_UpgradeBtn = &child<Text>(store->btn_UpgradeWeapon->transform(), "Label");

        store->btn_EquipWeapon = &child<Button>(page, "Equip");
        child<Text>(store->btn_EquipWeapon->transform(), "Label");
    }
};

}  // namespace quarn::testing
