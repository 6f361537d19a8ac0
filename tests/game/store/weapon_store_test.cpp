/*
 * Drives the weapon store page as a player would and checks both what it shows and what it stores.
 * Most tests build the page from a small catalogue, pick a weapon, tab or slot, then read the
 * widgets and the preference keys. Keys set before build() shape the page as it is made; keys set
 * later count when an action reads them. Slot 0 is the primary weapon and slot 1 the secondary,
 * and the edited slot decides what the equip button says and which key an equip writes.
 */
#include "tests/game/store/store_page.h"

#include "game/menus/level_selection.h"
#include "game/store/weapon_keys.h"

namespace quarn::game {
namespace {

using quarn::testing::StorePage;

TEST_F(StorePage, BuildsATabAndShowcasePerCategoryWithAnAvailableWeapon) {
    build();
    ASSERT_EQ(shop->ref_WeaponCategories.size(), 3u);  // "Hidden" has no available weapon
    const char* names[] = {"Assault", "Pistols", "Sniper"};
    // Tabs and showcases are parallel lists, so one index must lead to the same category in both.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shop->ref_WeaponCategories[i]->category, names[i]);
        EXPECT_EQ(shop->ref_WeaponCategories[i]->gameObject().name, std::string(names[i]) + "_Category");
        EXPECT_EQ(shop->ref_WeaponCategories[i]->txt_CategoryName->text, names[i]);
        EXPECT_EQ(shop->ref_WeaponShowcases[i]->gameObject().name, names[i]);
        EXPECT_EQ(shop->GetIndexOfCategory(names[i]), static_cast<int>(i));
    }
    // A category without a tab yields 0, the same answer as the first tab, so the result alone
    // does not prove that the category exists.
    EXPECT_EQ(shop->GetIndexOfCategory("Hidden"), 0);
    ASSERT_EQ(shop->dic_AllWeapons.size(), 4u);
    EXPECT_EQ(tile(WeaponName::AK47).gameObject().name, "AK47");
    EXPECT_EQ(tile(WeaponName::AK47).txt_Name->text, "AK47");
    EXPECT_EQ(tile(WeaponName::AK47).img_Weapon->sprite, "icon_AK47");
    EXPECT_EQ(tile(WeaponName::AK47).gameObject().transform().parent(), shop->ref_WeaponShowcases[0].get());
}

TEST_F(StorePage, OpensOnTheFirstTabAndItsFirstWeapon) {
    build();
    EXPECT_EQ(shownName(), "M4");
    // The selected tab is the dimmed one: 0.35 marks the current category and 1.0 the others.
    EXPECT_FLOAT_EQ(tab("Assault").canvasGroup->alpha, 0.35f);
    EXPECT_FLOAT_EQ(tab("Pistols").canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(shop->ref_WeaponShowcases[0]->gameObject().activeSelf());
    EXPECT_FALSE(shop->ref_WeaponShowcases[1]->gameObject().activeSelf());
    EXPECT_TRUE(tile(WeaponName::M4).img_Selected->activeSelf());
    EXPECT_TRUE(models->transform().find("M4")->gameObject().activeSelf());
    EXPECT_FALSE(models->transform().find("AK47")->gameObject().activeSelf());
}

TEST_F(StorePage, ATabPressSkipsPastTheEmptyCategoryConsistently) {
    build();
    tab("Pistols").btn_Category->onClick.invoke();
    // The catalogue also holds a category without a tab, so positions in the catalogue and among
    // the tabs can differ. The current category, the showcase and the shown weapon must all follow
    // the pressed tab.
    EXPECT_EQ(shop->currentCategory->weaponCategory, "Pistols");
    EXPECT_TRUE(shop->ref_WeaponShowcases[1]->gameObject().activeSelf());
    EXPECT_FALSE(shop->ref_WeaponShowcases[0]->gameObject().activeSelf());
    EXPECT_EQ(shownName(), "M1911");
    EXPECT_FLOAT_EQ(tab("Pistols").canvasGroup->alpha, 0.35f);
    EXPECT_FLOAT_EQ(tab("Assault").canvasGroup->alpha, 1.0f);
    EXPECT_EQ(shop->max_CategoryDamage, 100);
}

TEST_F(StorePage, KeysOfEveryShownWeaponExistOnceTheStoreIsBuilt) {
    prefs->setInt("M4upgradeLevel", 2);
    build();
    for (const auto& entry : shop->dic_AllWeapons) {
        const std::string name(weaponText(entry.name));
        EXPECT_TRUE(prefs->hasKey(name + "damage")) << name;
        EXPECT_TRUE(prefs->hasKey(name + "clip")) << name;
        EXPECT_TRUE(prefs->hasKey(name + "range")) << name;
        EXPECT_TRUE(prefs->hasKey(name)) << name;
    }
    // Stats are written for the stored upgrade level: level 2 gives M4 damage 40 and range 190,
    // the values the bars test below sees as the next step from level 1. AK47 has no stored level
    // and gets its base stats.
    EXPECT_EQ(storedWeaponStats("M4"), (WeaponStats{40, 40, 190}));
    EXPECT_EQ(storedWeaponStats("AK47"), (WeaponStats{35, 30, 160}));
    EXPECT_FALSE(prefs->hasKey("Knifedamage"));  // not shown
    EXPECT_EQ(prefs->getInt("M1911"), 1);          // owned without purchase
    EXPECT_EQ(prefs->getInt("AK47"), 0);
}

TEST_F(StorePage, ANonPurchasableWeaponIsOwnedWhateverWasStored) {
    // Building overwrites this 0 with 1, because a weapon that cannot be bought could otherwise
    // never become owned.
    prefs->setInt("M1911", 0);
    build();
    EXPECT_EQ(prefs->getInt("M1911"), 1);
    EXPECT_FALSE(tile(WeaponName::M1911).pnl_WeaponPrice->activeSelf());
}

TEST_F(StorePage, AnUnownedWeaponShowsItsPriceAndCurrencyAndNoEquipButton) {
    build();
    show(WeaponName::Sniper);
    EXPECT_EQ(shownName(), "Sniper");
    EXPECT_TRUE(purchaseShown());
    EXPECT_FALSE(upgradeShown());
    EXPECT_EQ(shop->txt_WeaponPrice->text, "30");
    EXPECT_EQ(shop->img_PriceIcon->sprite, shop->spr_Gold);
    EXPECT_TRUE(tile(WeaponName::Sniper).pnl_WeaponPrice->activeSelf());
    EXPECT_EQ(tile(WeaponName::Sniper).img_PriceIcon->sprite, shop->spr_Gold);
    EXPECT_EQ(tile(WeaponName::AK47).img_PriceIcon->sprite, shop->spr_Cash);
    EXPECT_EQ(tile(WeaponName::AK47).txt_WeaponPrice->text, "500");
    EXPECT_FALSE(equipShown());
}

TEST_F(StorePage, BarsShowTheCurrentLevelAndTheNextStepOverTheCategoryMaxima) {
    prefs->setInt("M4upgradeLevel", 1);
    build();
    // Each bar is the weapon's value over its category's maximum. At level 1 damage fills 35 / 100
    // = 0.35 and range 170 / 400 = 0.425; the upgrade bars show the next step, 0.4 and 0.475.
    EXPECT_FLOAT_EQ(shop->img_WeaponCurrentDamageBar->fillAmount, 35.0f / 100);
    EXPECT_FLOAT_EQ(shop->img_WeaponCurrentClipBar->fillAmount, 35.0f / 50);
    EXPECT_FLOAT_EQ(shop->img_WeaponCurrentRangeBar->fillAmount, 170.0f / 400);
    EXPECT_FLOAT_EQ(shop->img_WeaponUpgradeDamageBar->fillAmount, 40.0f / 100);
    EXPECT_FLOAT_EQ(shop->img_WeaponUpgradeRangeBar->fillAmount, 190.0f / 400);
    // A weapon without a next step leaves no bar of the previous one behind.
    show(WeaponName::Sniper);
    // With no next step the upgrade bar takes the current value, 0.9; a bar left over from M4
    // would still read 0.4.
    EXPECT_FLOAT_EQ(shop->img_WeaponUpgradeDamageBar->fillAmount, 90.0f / 100);
    EXPECT_FLOAT_EQ(shop->img_WeaponCurrentDamageBar->fillAmount, 90.0f / 100);
}

TEST_F(StorePage, TheEquipButtonReflectsTheEditedSlot) {
    build();
    EXPECT_EQ(equipLabel(), "Equipped");  // M4 is primary, the primary slot is edited
    EXPECT_FALSE(shop->btn_EquipWeapon->interactable);
    show(WeaponName::M1911);
    EXPECT_EQ(equipLabel(), "Equip");
    EXPECT_TRUE(shop->btn_EquipWeapon->interactable);
    editSlot(1);
    // The weapon is shown again after the slot change so that the button is worked out for the new
    // slot.
    show(WeaponName::M1911);
    EXPECT_EQ(equipLabel(), "Equipped");
    EXPECT_FALSE(shop->btn_EquipWeapon->interactable);
}

TEST_F(StorePage, ShowingThePageAgainFollowsASlotChangedElsewhere) {
    build();
    // The listener holds a Ref and tests it before use, so a page shown after the store is gone
    // does nothing.
    storePage->OnShow.addListener([s = Ref<WeaponStoreManager>(shop)] {
        if (s) s->RefreshShownWeapon();
    });
    ASSERT_EQ(equipLabel(), "Equipped");
    editSlot(1);  // the menu's S shortcut
    manager->GoToScreen(UIScreenType::WeaponSelectionScreen);
    settle();
    EXPECT_EQ(shownName(), "M4");
    // M4 is still the primary weapon, but the button looks only at the edited slot and so offers
    // it. Pressing it is what brings the refusal tested next.
    EXPECT_EQ(equipLabel(), "Equip");
    EXPECT_TRUE(shop->btn_EquipWeapon->interactable);
}

TEST_F(StorePage, EquippingTheOtherSlotsWeaponIsRefusedAndChangesNoKey) {
    struct Case {
        int slot;
        WeaponName weapon;
        const char* text;
    };
    const Case cases[] = {{1, WeaponName::M4, "This weapon already equipped as primary weapon"},
                          {0, WeaponName::M1911, "This weapon already equipped as secondary weapon"}};
    build();
    for (const Case& c : cases) {
        editSlot(c.slot);
        show(c.weapon);
        const auto before = prefs->entries();
        shop->btn_EquipWeapon->onClick.invoke();
        EXPECT_TRUE(popupShown("Sorry!", c.text)) << c.text;
        // The popup is shared by both cases, so it is closed before the next one looks for its own
        // text.
        pressPopupOk();
        EXPECT_FALSE(popupComponent->visibility);
        // The equal count shows that no key was added; the two slot reads below show that neither
        // weapon moved.
        EXPECT_EQ(prefs->entries().size(), before.size());
        EXPECT_EQ(slotKey(GameKey::primaryWeapon), "M4");
        EXPECT_EQ(slotKey(GameKey::secondryWeapon), "M1911");
    }
}

TEST_F(StorePage, EquippingWritesTheEditedSlotAndItsTile) {
    build();
    editSlot(0);
    show(WeaponName::M1911);
    // M1911 starts as the secondary weapon and would be refused as primary. Changing the key after
    // the page is built frees it, so the clash check has to use the value stored at the time of
    // the equip.
    prefs->setString("secondryWeapon", "AK47");
    shop->OnEquipWeapon();
    EXPECT_EQ(slotKey(GameKey::primaryWeapon), "M1911");
    EXPECT_EQ(shop->PrimaryWeaponRef.get(), &tile(WeaponName::M1911));
    EXPECT_EQ(equipLabel(), "Equipped");
}

TEST_F(StorePage, EquippingAnUnownedWeaponOnlyRefreshesTheButton) {
    build();
    show(WeaponName::AK47);
    shop->OnEquipWeapon();
    // AK47 is not owned, so the primary key keeps M4 and the equip button stays hidden.
    EXPECT_EQ(slotKey(GameKey::primaryWeapon), "M4");
    EXPECT_FALSE(equipShown());
}

TEST_F(StorePage, CheckSniperLooksAtTheCategoryOfBothSlots) {
    build();
    EXPECT_FALSE(shop->CheckSniper());
    // Ownership is a key of the weapon's own name; setting it to 1 stands for a purchase, without
    // which the equip would be ignored.
    prefs->setInt("Sniper", 1);
    editSlot(1);
    show(WeaponName::Sniper);
    shop->OnEquipWeapon();
    EXPECT_TRUE(shop->CheckSniper());
}

TEST_F(StorePage, CheckSniperAcceptsAnyWeaponFiledUnderSniper) {
    auto catalogue = quarn::testing::smallCatalogue();
    // M4 is already in the primary slot, so the check turns true through its category alone, with
    // no weapon named Sniper equipped.
    std::swap(catalogue[0].weaponCategory, catalogue[3].weaponCategory);  // M4 now under "Sniper"
    build(catalogue);
    EXPECT_TRUE(shop->CheckSniper());
}

TEST_F(StorePage, ASniperLevelStartsOnlyWithASniperWeaponInASlot) {
    build();
    GameObject& loading = world.createObject("Loading", nullptr, false);
    // The loading screen starts inactive, so its active state tells whether startGame() went ahead
    // or stopped at the popup.
    menu->loadingScreen = &loading;
    auto& levels = world.createObject("Story").addComponent<LevelSelection>();
    levels.level.push_back({"Ridge", "Hold the ridge", "", true});
    GameConfiguration::CurrentLevel(1);

    levels.startGame();
    EXPECT_TRUE(text(popupComponent->title) == "Sorry!");
    EXPECT_FALSE(loading.activeSelf());
    pressPopupOk();

    prefs->setInt("Sniper", 1);
    editSlot(1);
    show(WeaponName::Sniper);
    shop->OnEquipWeapon();
    levels.startGame();
    EXPECT_TRUE(loading.activeSelf());
}

TEST_F(StorePage, AnEquippedKeyNamingNoShownWeaponLeavesItsSlotEmpty) {
    // The small catalogue shows no Katana, so no tile matches the key. The slot's reference stays
    // null, and the sniper check and the category switch must cope with that.
    prefs->setString("primaryWeapon", "Katana");
    build();
    EXPECT_FALSE(shop->PrimaryWeaponRef);
    EXPECT_FALSE(shop->CheckSniper());
    shop->CustomSwitchBetweenWeaponCategories(0);  // falls back to the first tab
    EXPECT_EQ(shop->currentCategory->weaponCategory, "Assault");
}

TEST_F(StorePage, BackPlaysTheClickAndReturnsToTheMainPage) {
    build();
    manager->GoToScreen(UIScreenType::WeaponSelectionScreen);
    settle();
    ASSERT_EQ(activePage(), UIScreenType::WeaponSelectionScreen);
    // Clicks are requested only while Sound is 1.
    prefs->setInt("Sound", 1);
    int clicks = 0;
    const auto subscription = GameConfiguration::clickRequested(world).subscribe([&] { ++clicks; });
    shop->OnBack();
    GameConfiguration::clickRequested(world).unsubscribe(subscription);
    EXPECT_EQ(clicks, 1);
    settle();
    EXPECT_EQ(activePage(), UIScreenType::MainScreen);
}

TEST_F(StorePage, ABadCatalogueFileLeavesAnEmptyStoreAndAClearError) {
    GameObject& page = world.createObject("Store", nullptr, false);
    auto& broken = page.addComponent<WeaponStoreManager>();
    // The path is set while the page is inactive, because the catalogue is loaded on activation.
    broken.catalogueFile = folder.path() + "/missing.json";
    page.setActive(true);
    EXPECT_TRUE(world.log().contains(folder.path() + "/missing.json: cannot be read"));
    EXPECT_TRUE(broken.ref_WeaponCategories.empty());
    // With no tiles, no current weapon and no categories, each of these calls must return without
    // touching a missing one.
    broken.OnEquipWeapon();
    broken.OnUpgradeWeapon();
    broken.BuyWeapon();
    broken.CustomSwitchBetweenWeaponCategories(1);
    EXPECT_FALSE(broken.CheckSniper());
}

TEST_F(StorePage, TheShippedCatalogueBuildsAndShowsM4First) {
    // The empty argument selects the shipped catalogue instead of the small one.
    build({});
    EXPECT_GE(shop->ref_WeaponCategories.size(), 5u);
    EXPECT_EQ(shownName(), "M4");
    EXPECT_EQ(shop->PrimaryWeaponRef->weaponAttributes->weaponName, WeaponName::M4);
    EXPECT_EQ(shop->SecondryWeaponRef->weaponAttributes->weaponName, WeaponName::M1911);
}

}  // namespace
}  // namespace quarn::game
