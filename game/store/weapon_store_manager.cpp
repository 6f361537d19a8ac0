/*
 * Builds the weapon store page from the catalogue and runs its browsing and equipping. awake wires
 * the buttons, obtains the categories and creates a tab, a showcase and tiles for each category
 * that has an available weapon. Choosing a tab goes through SwitchBetweenWeaponCategories to
 * InitWeapon, which repaints the detail area for one tile. The shown weapon and its attributes are
 * shared state read by the painting, equipping and purchase methods, so InitWeapon sets them
 * before it paints. Each slot lives twice, as a saved name and as a reference to its tile, and the
 * two are written together.
 */
#include "game/store/weapon_store_manager.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/game_configuration.h"
#include "game/store/category_item.h"
#include "game/store/equipment_screen.h"
#include "game/store/store_menu_bridge.h"
#include "game/store/ui_values.h"
#include "game/store/catalogue_loading.h"
#include "game/store/weapon_item.h"
#include "game/store/weapon_keys.h"

#include <algorithm>

namespace quarn::game {

namespace {

// The chosen tab is the faded one; the others are put back to full alpha.
constexpr float kChosenTabAlpha = 0.35f;

// The member names are repeated here as strings, and these strings are what scene data and
// bindings refer to, so renaming a member does not rename its entry. weaponCategories is
// registered too, which is how awake can find it already filled.
const bool registered = [] {
    reflectComponent<WeaponStoreManager>("WeaponStoreManager")
        .field("catalogueFile", &WeaponStoreManager::catalogueFile)
        .field("spr_Cash", &WeaponStoreManager::spr_Cash)
        .field("spr_Gold", &WeaponStoreManager::spr_Gold)
        .field("clr_Cash", &WeaponStoreManager::clr_Cash)
        .field("clr_Gold", &WeaponStoreManager::clr_Gold)
        .field("weaponCategories", &WeaponStoreManager::weaponCategories)
        .field("spr_unSelectedCategoryBG", &WeaponStoreManager::spr_unSelectedCategoryBG)
        .field("item_WeaponCategory", &WeaponStoreManager::item_WeaponCategory)
        .field("item_WeaponShowcase", &WeaponStoreManager::item_WeaponShowcase)
        .field("item_Weapon", &WeaponStoreManager::item_Weapon)
        .field("pnl_WeaponCategory", &WeaponStoreManager::pnl_WeaponCategory)
        .field("pnl_WeaponShowcase", &WeaponStoreManager::pnl_WeaponShowcase)
        .field("pnl_WeaponModels", &WeaponStoreManager::pnl_WeaponModels)
        .field("txt_CurrentUpgradePrice", &WeaponStoreManager::txt_CurrentUpgradePrice)
        .field("txt_UpgradeBtn", &WeaponStoreManager::txt_UpgradeBtn)
        .field("img_CurrentUpgradePriceIcon", &WeaponStoreManager::img_CurrentUpgradePriceIcon)
        .field("pnl_UpgradeWeapon", &WeaponStoreManager::pnl_UpgradeWeapon)
        .field("btn_UpgradeWeapon", &WeaponStoreManager::btn_UpgradeWeapon)
        .field("btn_EquipWeapon", &WeaponStoreManager::btn_EquipWeapon)
        .field("equipmentScreen", &WeaponStoreManager::equipmentScreen)
        .field("img_WeaponCurrentDamageBar", &WeaponStoreManager::img_WeaponCurrentDamageBar)
        .field("img_WeaponCurrentClipBar", &WeaponStoreManager::img_WeaponCurrentClipBar)
        .field("img_WeaponCurrentRangeBar", &WeaponStoreManager::img_WeaponCurrentRangeBar)
        .field("img_WeaponUpgradeDamageBar", &WeaponStoreManager::img_WeaponUpgradeDamageBar)
        .field("img_WeaponUpgradeClipBar", &WeaponStoreManager::img_WeaponUpgradeClipBar)
        .field("img_WeaponUpgradeRangeBar", &WeaponStoreManager::img_WeaponUpgradeRangeBar)
        .field("txt_WeaponPrice", &WeaponStoreManager::txt_WeaponPrice)
        .field("img_PriceIcon", &WeaponStoreManager::img_PriceIcon)
        .field("txt_WeaponName", &WeaponStoreManager::txt_WeaponName)
        .field("pnl_PurchaseWeapon", &WeaponStoreManager::pnl_PurchaseWeapon)
        .field("btn_PurchaseWeapon", &WeaponStoreManager::btn_PurchaseWeapon)
        .field("tabStep", &WeaponStoreManager::tabStep)
        .field("tileStep", &WeaponStoreManager::tileStep)
        .field("tilesPerRow", &WeaponStoreManager::tilesPerRow)
        .method("OnBack", &WeaponStoreManager::OnBack)
        .method("BuyWeapon", &WeaponStoreManager::BuyWeapon)
        .method("SelectWeapon", &WeaponStoreManager::SelectWeapon)
        .method("OnUpgradeWeapon", &WeaponStoreManager::OnUpgradeWeapon)
        .method("OnEquipWeapon", &WeaponStoreManager::OnEquipWeapon)
        .method("CustomSwitchBetweenWeaponCategories", &WeaponStoreManager::CustomSwitchBetweenWeaponCategories)
        .method("RefreshShownWeapon", &WeaponStoreManager::RefreshShownWeapon)
        .method("SetUpgradePanel", &WeaponStoreManager::SetUpgradePanel)
        .method("SetPurchasePanel", &WeaponStoreManager::SetPurchasePanel);
    return true;
}();

// Wires a button to an action on the store. An unset button is skipped, and the listener tests its
// store reference at each press before running the action.
template <class F>
void onPress(const Ref<Button>& button, Ref<WeaponStoreManager> store, F action) {
    if (button)
        button->onClick.addListener([store, action] {
            if (store) action(*store);
        });
}

void offset(GameObject& copy, glm::vec2 by) {
    if (auto* rect = copy.getComponent<RectTransform>()) rect->anchoredPosition += by;
}

std::string_view slotName(bool secondary) { return secondary ? "secondary" : "primary"; }

}  // namespace

// --- Building ---

void WeaponStoreManager::awake() {
    // Set first, before the early return below, so the instance is known even when the catalogue
    // cannot be read.
    instance = this;
    onPress(btn_UpgradeWeapon, this, [](WeaponStoreManager& s) { s.OnUpgradeWeapon(); });
    onPress(btn_PurchaseWeapon, this, [](WeaponStoreManager& s) { s.BuyWeapon(); });
    onPress(btn_EquipWeapon, this, [](WeaponStoreManager& s) { s.OnEquipWeapon(); });
    // The label is taken from the button's first child. A button with no children leaves
    // txt_EquipWeapon unset.
    if (btn_EquipWeapon && btn_EquipWeapon->transform().childCount() > 0)
        txt_EquipWeapon = btn_EquipWeapon->transform().child(0).gameObject().getComponent<Text>();
    // Categories supplied by the scene win over the catalogue file. When the read fails, the page
    // keeps its wired buttons but gets no tabs or tiles.
    if (weaponCategories.empty()) {
        WeaponCatalogue catalogue = readCatalogueReportingOnce(world(), catalogueFile);
        if (!catalogue.ok()) return;
        weaponCategories = std::move(catalogue.categories);
    }
    // The order matters: buildTile copies each weapon's model reference into dic_AllWeapons and
    // weaponModel, so the models must be found first, and the slot references are looked up in
    // dic_AllWeapons, so they come last.
    findModels();
    InitWeaponStore();
    initPrimaryWeaonRef();
}

// Fills in the models that are not set yet by looking for a child with the weapon's name. A model
// already set is kept, and a weapon without a matching child simply stays without one.
void WeaponStoreManager::findModels() {
    if (!pnl_WeaponModels) return;
    for (WeaponCategory& category : weaponCategories)
        for (WeaponAttributes& weapon : category.weapons)
            if (!weapon.weaponObj)
                if (Transform* model = pnl_WeaponModels->find(weapon.name())) weapon.weaponObj = &model->gameObject();
}

void WeaponStoreManager::InitWeaponStore() {
    // Checked together up front because buildCategory and buildTile dereference these templates
    // without a test of their own.
    if (!item_WeaponCategory || !item_WeaponShowcase || !item_Weapon) {
        world().log().error("WeaponStoreManager on {}: the tab, showcase and tile templates must all be set",
                            gameObject().name);
        return;
    }
    // A category with nothing available gets no tab, so tab positions can differ from catalogue
    // positions. If the second of three categories is empty, the third becomes tab 1 although its
    // catalogue index is 2.
    for (WeaponCategory& category : weaponCategories)
        if (category.hasAvailableWeapon()) buildCategory(category);
    // A late equipment screen saw no tiles yet when it was first shown.
    if (equipmentScreen) equipmentScreen->show();
    // Opening the first tab has to wait until the tiles exist, since it also shows that tab's
    // first weapon.
    if (!ref_WeaponCategories.empty() && ref_WeaponCategories.front())
        SwitchBetweenWeaponCategories(*ref_WeaponCategories.front());
}

// Adds one entry to ref_WeaponCategories and one to ref_WeaponShowcases on each call, even when
// the tab copy has no CategoryItem. This keeps both lists aligned, so one index means the same
// category in either. The tab index is read before the entry is added: the third tab gets 2 and,
// with a tabStep of (0, -64), moves by -128.
void WeaponStoreManager::buildCategory(WeaponCategory& category) {
    const float tabIndex = static_cast<float>(ref_WeaponCategories.size());
    GameObject& tabObject = world().instantiate(*item_WeaponCategory, pnl_WeaponCategory.get());
    tabObject.name = category.weaponCategory + "_Category";
    offset(tabObject, tabStep * tabIndex);
    auto* tab = tabObject.getComponent<CategoryItem>();
    ref_WeaponCategories.emplace_back(tab);
    if (tab) {
        tab->InitCategory(spr_unSelectedCategoryBG, category.weaponCategory);
        // The handler keeps a store reference and tests it when the tab fires, as the button
        // listeners do.
        tab->onCategory.subscribe([store = Ref<WeaponStoreManager>(this)](CategoryItem& cat) {
            if (store) store->OnCategory(cat);
        });
    }

    GameObject& showcase = world().instantiate(*item_WeaponShowcase, pnl_WeaponShowcase.get());
    showcase.name = category.weaponCategory;
    ref_WeaponShowcases.emplace_back(&showcase.transform());
    for (WeaponAttributes& weapon : category.weapons)
        if (weapon.isAvailable) buildTile(category, weapon, showcase.transform());
}

void WeaponStoreManager::buildTile(WeaponCategory& category, WeaponAttributes& weapon, Transform& showcase) {
    // Counted before the copy is made, so it is this tile's own zero-based place. Children already
    // in the showcase template would count as well and push the tiles on.
    const int index = static_cast<int>(showcase.childCount());
    GameObject& tileObject = world().instantiate(*item_Weapon, &showcase);
    // Tiles fill a row from the left, then start the next one below. With three per row and a step
    // of (180, 150), index 4 is column 1 of row 1 and moves by (180, -150). The lower limit of 1
    // prevents a division by zero when tilesPerRow is not positive.
    offset(tileObject, {tileStep.x * static_cast<float>(index % std::max(1, tilesPerRow)),
                        -tileStep.y * static_cast<float>(index / std::max(1, tilesPerRow))});
    auto* tile = tileObject.getComponent<WeaponItem>();
    // The entry is added even when the copy has no WeaponItem, so code reading weaponItem from
    // this list has to expect an unset reference.
    dic_AllWeapons.push_back({weapon.weaponName, weapon.weaponIndex, weapon.weaponIcon, weapon.weaponObj, tile});
    tileObject.name = std::string(weapon.name());
    if (tile) tile->Init(category, weapon, *this);
    weaponModel.push_back(weapon.weaponObj);
    // Handed over after Init, so the equipment screen receives a tile that has been set up.
    if (tile && equipmentScreen) equipmentScreen->setWeapon(*tile);
    InitWeaponStatValues(weapon);
}

// Matches the two saved names against the built weapons. A name that matches none of them leaves
// its slot reference as it was, which at start-up means empty.
void WeaponStoreManager::initPrimaryWeaonRef() {
    const std::string primary = GameConfiguration::GetStringGameKeyValue(GameKey::primaryWeapon);
    const std::string secondary = GameConfiguration::GetStringGameKeyValue(GameKey::secondryWeapon);
    for (const DictionaryAllWeapons& entry : dic_AllWeapons) {
        if (primary == weaponText(entry.name)) PrimaryWeaponRef = entry.weaponItem;
        if (secondary == weaponText(entry.name)) SecondryWeaponRef = entry.weaponItem;
    }
}

// --- Browsing ---

void WeaponStoreManager::OnCategory(CategoryItem& cat) { SwitchBetweenWeaponCategories(cat); }

void WeaponStoreManager::SwitchBetweenWeaponCategories(CategoryItem& cat) {
    // All tabs are reset before the chosen one is faded, so the previously chosen tab need not be
    // remembered.
    for (const Ref<CategoryItem>& tab : ref_WeaponCategories)
        if (tab && tab->canvasGroup) tab->canvasGroup->alpha = 1;
    if (cat.canvasGroup) cat.canvasGroup->alpha = kChosenTabAlpha;
    const int index = GetIndexOfCategory(cat.GetCategory());
    for (WeaponCategory& category : weaponCategories)
        if (category.weaponCategory == cat.GetCategory()) {
            // Points into weaponCategories, so that vector must not be resized or replaced while
            // this pointer is in use. It is set before InitWeapon runs, because InitWeapon prefers
            // this category's maxima to those of the tile's own category.
            currentCategory = &category;
            break;
        }
    for (const Ref<Transform>& showcase : ref_WeaponShowcases)
        if (showcase) showcase->gameObject().setActive(false);
    // The index falls back to 0 for an unknown category, so this stops the case where no showcase
    // was built at all.
    if (static_cast<std::size_t>(index) >= ref_WeaponShowcases.size()) return;
    ref_WeaponShowcases[static_cast<std::size_t>(index)]->gameObject().setActive(true);
    if (WeaponItem* first = firstTileOf(static_cast<std::size_t>(index))) InitWeapon("", *first);
}

void WeaponStoreManager::CustomSwitchBetweenWeaponCategories(int i) {
    const Ref<WeaponItem>& slot = i != 0 ? SecondryWeaponRef : PrimaryWeaponRef;
    // An empty slot (a key naming no shown weapon) opens the first tab.
    const auto index = static_cast<std::size_t>(GetIndexOfCategory(slot ? slot->weaponCategory : std::string()));
    if (index < ref_WeaponCategories.size() && ref_WeaponCategories[index])
        SwitchBetweenWeaponCategories(*ref_WeaponCategories[index]);
}

// Returns the first child that carries a WeaponItem, passing over other children. An index out of
// range, an unset showcase or one without tiles gives null.
WeaponItem* WeaponStoreManager::firstTileOf(std::size_t showcase) const {
    if (showcase >= ref_WeaponShowcases.size() || !ref_WeaponShowcases[showcase]) return nullptr;
    for (Transform* child : ref_WeaponShowcases[showcase]->children())
        if (auto* tile = child->gameObject().getComponent<WeaponItem>()) return tile;
    return nullptr;
}

// Recognises a showcase by the category of its first tile, so one without tiles cannot be found.
// An unknown name gives 0, the same as a match on the first showcase, and callers therefore land
// on the first tab.
int WeaponStoreManager::GetIndexOfCategory(const std::string& category) const {
    for (std::size_t i = 0; i < ref_WeaponShowcases.size(); ++i)
        if (WeaponItem* tile = firstTileOf(i); tile && tile->weaponCategory == category) return static_cast<int>(i);
    return 0;
}

void WeaponStoreManager::InitWeapon(const std::string&, WeaponItem& weapon) {
    if (!weapon.weaponAttributes) return;
    // Both are set before anything is painted: shownIsUnownedPurchase, SetWeaponObject and the
    // panel methods below read them rather than taking the weapon as an argument.
    currentWeapon = &weapon;
    currentWeaponAttributes = weapon.weaponAttributes;
    WeaponAttributes& w = *currentWeaponAttributes;
    setText(txt_WeaponName, std::string(w.name()));
    // The maxima scale the stat bars, so they have to be in place before InitWeaponStatsPanel
    // fills them. When neither category is set, the earlier maxima stay.
    if (const WeaponCategory* category = currentCategory ? currentCategory : weapon.category) {
        max_CategoryDamage = category->max_WeaponDamage;
        max_CategoryClip = category->max_WeaponClip;
        max_CategoryRange = category->max_WeaponRange;
    }
    SetWeaponObject(true);

    if (!w.isWeaponPurchaseable) markWeaponOwned(w.name());
    // Three cases follow. An unowned weapon shows its price and no upgrade, an owned upgradeable
    // one shows its next step or Max, and any other shows neither.
    const bool forSale = shownIsUnownedPurchase();
    weapon.SetPricePanel(forSale);
    SetPurchasePanel(forSale);
    if (forSale) {
        SetUpgradePanel(false);
        showUpgradeButton(false, false);
        paintCurrency(img_PriceIcon.get(), w.purchasingAttributes.purchaseType);
        setText(txt_WeaponPrice, std::to_string(w.purchasingAttributes.weaponPrice));
    } else if (w.isWeaponUpgradeable) {
        InitWeaponUpgradeButton();
    } else {
        SetUpgradePanel(false);
        showUpgradeButton(false, false);
    }
    // The effective stats are applied before the panel is drawn, because the bars read the values
    // held in the attributes.
    InitWeaponStatValues();
    InitWeaponStatsPanel();
    InitEquipWeaponBtn();
    InitSelectedStatus(weapon);
}

// Repaints everything for the weapon already shown, and does nothing until one has been shown.
void WeaponStoreManager::RefreshShownWeapon() {
    if (currentWeapon) InitWeapon("", *currentWeapon);
}

void WeaponStoreManager::InitWeaponStatValues() {
    if (currentWeaponAttributes) InitWeaponStatValues(*currentWeaponAttributes);
}

void WeaponStoreManager::InitWeaponStatValues(WeaponAttributes& w) { applyEffectiveStats(w); }

void WeaponStoreManager::fillBars(Image* damage, Image* clip, Image* range, int d, int c, int r) const {
    // The casts come before the division, since whole-number division would drop the fraction: 30
    // of 120 fills 0.25 of the bar, not 0. A maximum of 0 is treated as 1.
    const auto ratio = [](int value, int max) { return static_cast<float>(value) / static_cast<float>(std::max(1, max)); };
    if (damage) damage->fillAmount = ratio(d, max_CategoryDamage);
    if (clip) clip->fillAmount = ratio(c, max_CategoryClip);
    if (range) range->fillAmount = ratio(r, max_CategoryRange);
}

void WeaponStoreManager::InitWeaponStatsPanel() {
    if (!currentWeaponAttributes) return;
    const WeaponAttributes& w = *currentWeaponAttributes;
    fillBars(img_WeaponCurrentDamageBar.get(), img_WeaponCurrentClipBar.get(), img_WeaponCurrentRangeBar.get(),
             w.weaponDamage, w.weaponClipSize, w.weaponRange);
    // Without a next step the next-level bars match the current ones, so no bar of the weapon shown
    // before stays behind.
    fillBars(img_WeaponUpgradeDamageBar.get(), img_WeaponUpgradeClipBar.get(), img_WeaponUpgradeRangeBar.get(),
             w.weaponDamage, w.weaponClipSize, w.weaponRange);
    // An unowned weapon previews no upgrade, so its next-level bars stay equal to the current
    // ones.
    if (shownIsUnownedPurchase()) return;
    if (w.isWeaponUpgradeable) InitWeaponUpgradeImageBar();
}

void WeaponStoreManager::InitWeaponUpgradeImageBar() {
    if (!currentWeaponAttributes) return;
    const WeaponAttributes& w = *currentWeaponAttributes;
    // The level counts the steps already bought, which also makes it the index of the next one.
    // With three steps, level 1 previews weaponUpgrades[1]; at level 3 nothing is left and the
    // bars stay as InitWeaponStatsPanel filled them.
    const int level = weaponUpgradeLevel(w);
    if (level >= w.upgradeSteps()) return;
    const WeaponUpgrades& next = w.weaponUpgrades[static_cast<std::size_t>(level)];
    fillBars(img_WeaponUpgradeDamageBar.get(), img_WeaponUpgradeClipBar.get(), img_WeaponUpgradeRangeBar.get(),
             next.weaponDamage, next.weaponClipSize, next.weaponRange);
}

void WeaponStoreManager::InitSelectedStatus(WeaponItem& temp) {
    // Clears the mark on the tiles of every showcase, not just the visible one, so a single tile
    // stays selected across tabs.
    for (const DictionaryAllWeapons& entry : dic_AllWeapons)
        if (entry.weaponItem) setActive(entry.weaponItem->img_Selected, false);
    setActive(temp.img_Selected, true);
}

void WeaponStoreManager::SetWeaponObject(bool val) {
    // Hiding all models first means the previous one need not be known. With val false, nothing is
    // shown again afterwards.
    for (const Ref<GameObject>& model : weaponModel) setActive(model, false);
    if (val && currentWeaponAttributes) setActive(currentWeaponAttributes->weaponObj, true);
}

// The value 1 means the secondary slot is being edited; editingSecondary treats any other value as
// the primary.
int WeaponStoreManager::GetWeaponType() const { return GameConfiguration::GetIntegerGameKeyValue(GameKey::selectedWeaponType); }

void WeaponStoreManager::paintCurrency(Image* icon, PurchaseType type) const {
    if (!icon) return;
    icon->sprite = currencySprite(type);
    icon->color = type == PurchaseType::Gold ? clr_Gold : clr_Cash;
}

void WeaponStoreManager::SetUpgradePanel(bool val) { setActive(pnl_UpgradeWeapon, val); }
void WeaponStoreManager::SetPurchasePanel(bool val) { setActive(pnl_PurchaseWeapon, val); }

void WeaponStoreManager::OnBack() {
    GameConfiguration::PlayButtonSound();
    store_menu::goToPage(store_menu::Page::Main);
}

// True guarantees that currentWeaponAttributes is set, which purchase relies on. False also covers
// the case where no weapon is shown, so callers that go on to use the weapon test the pointer
// themselves.
bool WeaponStoreManager::shownIsUnownedPurchase() const {
    return currentWeaponAttributes && currentWeaponAttributes->isWeaponPurchaseable &&
           !isWeaponOwned(currentWeaponAttributes->name());
}

// --- Equipping ---

void WeaponStoreManager::InitEquipWeaponBtn() {
    if (!btn_EquipWeapon || !currentWeaponAttributes) return;
    if (shownIsUnownedPurchase()) {
        btn_EquipWeapon->gameObject().setActive(false);
        return;
    }
    // Just the edited slot is compared. A weapon held in the other slot still reads Equip, and
    // OnEquipWeapon turns the press down with a message.
    const GameKey slot = editingSecondary() ? GameKey::secondryWeapon : GameKey::primaryWeapon;
    const bool equipped = GameConfiguration::GetStringGameKeyValue(slot) == currentWeaponAttributes->name();
    btn_EquipWeapon->interactable = !equipped;
    setText(txt_EquipWeapon, equipped ? "Equipped" : "Equip");
    btn_EquipWeapon->gameObject().setActive(true);
}

void WeaponStoreManager::OnEquipWeapon() {
    if (!currentWeaponAttributes || !currentWeapon) return;
    if (!shownIsUnownedPurchase()) {
        const bool secondary = editingSecondary();
        // One weapon may not fill both slots through this button. With M4 as primary and the
        // secondary being edited, pressing Equip on M4 leaves the slots alone and names the other
        // slot, hence the negated flag passed to slotName.
        const GameKey otherSlot = secondary ? GameKey::primaryWeapon : GameKey::secondryWeapon;
        if (GameConfiguration::GetStringGameKeyValue(otherSlot) == currentWeaponAttributes->name())
            store_menu::showOneButtonPopup(store_menu::Entry::Scale, "Sorry!",
                                           fmt::format("This weapon already equipped as {} weapon", slotName(!secondary)),
                                           "OK", [] { store_menu::dismissPopup(); });
        else
            equipInEditedSlot(*currentWeapon);
    }
    InitEquipWeaponBtn();
}

void WeaponStoreManager::equipInEditedSlot(WeaponItem& tile) {
    if (!tile.weaponAttributes) return;
    const bool secondary = editingSecondary();
    // The saved name and the tile reference must change together: the equip button reads the name,
    // while CheckSniper and CustomSwitchBetweenWeaponCategories read the reference.
    GameConfiguration::SetStringGameKeyValue(secondary ? GameKey::secondryWeapon : GameKey::primaryWeapon,
                                             tile.weaponAttributes->name());
    (secondary ? SecondryWeaponRef : PrimaryWeaponRef) = &tile;
}

bool WeaponStoreManager::CheckSniper() const {
    const auto isSniper = [](const Ref<WeaponItem>& slot) {
        // Compares the tile's category, not its weapon name, so any weapon filed under that
        // category counts. An empty slot does not.
        return slot && slot->weaponCategory == weaponText(WeaponName::Sniper);
    };
    return isSniper(PrimaryWeaponRef) || isSniper(SecondryWeaponRef);
}

}  // namespace quarn::game
