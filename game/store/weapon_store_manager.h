#pragma once
// The weapon store page: a tab per category, a showcase of tiles per tab, and a detail area with the
// shown weapon's stat bars, its price or next upgrade, and the equip button for the slot being
// edited. Purchases and upgrades spend cash or gold and write the per-weapon keys.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/world_instance.h"
#include "game/store/weapon_records.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace quarn {
class Button;
class Image;
class Text;
}  // namespace quarn

namespace quarn::game {

class CategoryItem;
class EquipmentScreen;
class WeaponItem;

// The store's index entry for one shown weapon, in creation order.
struct DictionaryAllWeapons {
    WeaponName name = WeaponName::Unarmed;
    int index = 0;
    std::string image;
    Ref<GameObject> model;
    Ref<WeaponItem> weaponItem;
};

class WeaponStoreManager : public Component {
public:
    static inline WorldInstance<WeaponStoreManager> instance;

    // --- Set in the scene ---
    std::string catalogueFile;  // empty: the game's own catalogue
    std::string spr_Cash = "cash";
    std::string spr_Gold = "gold";
    Color clr_Cash{0.49f, 0.863f, 0.478f, 1};  // the icons' colours: each currency has its own look
    Color clr_Gold{1, 0.827f, 0.302f, 1};
    std::string spr_unSelectedCategoryBG = "panel";
    Ref<GameObject> item_WeaponCategory, item_WeaponShowcase, item_Weapon;
    Ref<Transform> pnl_WeaponCategory, pnl_WeaponShowcase;
    Ref<Transform> pnl_WeaponModels;  // holds one model per weapon, each named after its weapon
    Ref<Text> txt_CurrentUpgradePrice, txt_UpgradeBtn;
    Ref<Image> img_CurrentUpgradePriceIcon;
    Ref<GameObject> pnl_UpgradeWeapon;
    Ref<Button> btn_UpgradeWeapon;
    Ref<Button> btn_EquipWeapon;
    Ref<EquipmentScreen> equipmentScreen;
    Ref<Image> img_WeaponCurrentDamageBar, img_WeaponCurrentClipBar, img_WeaponCurrentRangeBar;
    Ref<Image> img_WeaponUpgradeDamageBar, img_WeaponUpgradeClipBar, img_WeaponUpgradeRangeBar;
    Ref<Text> txt_WeaponPrice;
    Ref<Image> img_PriceIcon;
    Ref<Text> txt_WeaponName;
    Ref<GameObject> pnl_PurchaseWeapon;
    Ref<Button> btn_PurchaseWeapon;
    // Where copies go, from the template's own place: each tab one tabStep further, tiles in rows.
    glm::vec2 tabStep{0, -64};
    glm::vec2 tileStep{180, 150};
    int tilesPerRow = 3;

    // --- Kept at run time ---
    std::vector<WeaponCategory> weaponCategories;  // the catalogue, in display order
    Ref<Text> txt_EquipWeapon;
    Ref<WeaponItem> currentWeapon;
    WeaponAttributes* currentWeaponAttributes = nullptr;
    WeaponCategory* currentCategory = nullptr;
    std::vector<Ref<CategoryItem>> ref_WeaponCategories;
    std::vector<Ref<Transform>> ref_WeaponShowcases;
    std::vector<DictionaryAllWeapons> dic_AllWeapons;
    int max_CategoryDamage = 1, max_CategoryClip = 1, max_CategoryRange = 1;
    std::vector<Ref<GameObject>> weaponModel;
    Ref<WeaponItem> PrimaryWeaponRef, SecondryWeaponRef;

    void awake() override;

    // --- Building and browsing ---
    void InitWeaponStore();
    void initPrimaryWeaonRef();
    void OnCategory(CategoryItem& cat);
    void SwitchBetweenWeaponCategories(CategoryItem& cat);
    // 0: the primary slot's category, anything else the secondary's.
    void CustomSwitchBetweenWeaponCategories(int i);
    int GetIndexOfCategory(const std::string& category) const;
    void InitWeapon(const std::string& category, WeaponItem& weapon);
    void InitWeaponStatValues();
    void InitWeaponStatValues(WeaponAttributes& w);
    void InitWeaponStatsPanel();
    void InitWeaponUpgradeImageBar();
    void InitSelectedStatus(WeaponItem& temp);
    void SetWeaponObject(bool val);
    int GetWeaponType() const;
    // Bound to the page's OnShow: the edited slot may have changed since the weapon was shown.
    void RefreshShownWeapon();
    void SetUpgradePanel(bool val);
    void SetPurchasePanel(bool val);
    void OnBack();

    // --- Equipping ---
    void InitEquipWeaponBtn();
    void OnEquipWeapon();
    // Whether a weapon of the "Sniper" category is in either slot.
    bool CheckSniper() const;

    // --- Purchases and upgrades ---
    void BuyWeapon();
    void PurchaseWeaponByCash();
    void PurchaseWeaponByGold();
    void SelectWeapon();
    void OnUpgradeWeapon();
    void InitWeaponUpgradeButton();

    const std::string& currencySprite(PurchaseType type) const { return type == PurchaseType::Gold ? spr_Gold : spr_Cash; }
    // Shows a price's currency on an icon: its sprite and its colour.
    void paintCurrency(Image* icon, PurchaseType type) const;

private:
    WeaponItem* firstTileOf(std::size_t showcase) const;
    bool editingSecondary() const { return GetWeaponType() == 1; }
    bool shownIsUnownedPurchase() const;
    void purchase(PurchaseType currency);
    // An owned upgradeable weapon shows the upgrade button (reading "Max" at the last step), which
    // presses only when a step can be bought; any other weapon shows none.
    void showUpgradeButton(bool shown, bool pressable);
    void equipInEditedSlot(WeaponItem& tile);
    void fillBars(Image* damage, Image* clip, Image* range, int d, int c, int r) const;
    void buildCategory(WeaponCategory& category);
    void buildTile(WeaponCategory& category, WeaponAttributes& weapon, Transform& showcase);
    void findModels();
};

}  // namespace quarn::game
