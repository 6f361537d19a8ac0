/*
 * Checks that the equipment page shows the weapons named by the slot keys and opens the store on
 * the matching category. The fixture builds both pages, and the tests then change keys or call the
 * page directly and read its texts, icons and models.
 */
#include "tests/game/store/store_page.h"

namespace quarn::game {
namespace {

using quarn::testing::StorePage;

// The models are indexed by the weapon's enum value, the order in which the fixture adds them.
bool modelShown(EquipmentScreen& screen, WeaponName weapon) {
    return screen.guns[static_cast<std::size_t>(weapon)]->activeSelf();
}

TEST_F(StorePage, AFreshPlayerSeesM4AndM1911) {
    build();
    EXPECT_EQ(EquipmentScreen::instance.get(), equipment);
    EXPECT_EQ(equipment->weapons.size(), shop->dic_AllWeapons.size());
    EXPECT_EQ(equipment->txt_PrimaryWeapon->text, "M4");
    EXPECT_EQ(equipment->txt_SecondaryWeapon->text, "M1911");
    EXPECT_EQ(equipment->img_PrimaryWeapon->sprite, "icon_M4");
    EXPECT_EQ(equipment->img_SecondaryWeapon->sprite, "icon_M1911");
    // Goes through the whole enum, so a second visible model would fail as well as a missing one.
    for (int w = 0; w <= static_cast<int>(WeaponName::Unused); ++w)
        EXPECT_EQ(modelShown(*equipment, static_cast<WeaponName>(w)), w == static_cast<int>(WeaponName::M4)) << w;
}

TEST_F(StorePage, EachShowingFollowsTheKeys) {
    build();
    // Writing the keys does not redraw the page by itself here; show() is called to read them
    // again.
    prefs->setInt("AK47", 1);
    prefs->setString("primaryWeapon", "AK47");
    prefs->setString("secondryWeapon", "Katana");  // names no tile: the slot stays as it was
    equipment->show();
    EXPECT_EQ(equipment->txt_PrimaryWeapon->text, "AK47");
    EXPECT_EQ(equipment->txt_SecondaryWeapon->text, "M1911");
    EXPECT_TRUE(modelShown(*equipment, WeaponName::AK47));
    EXPECT_FALSE(modelShown(*equipment, WeaponName::M4));
}

TEST_F(StorePage, TheTwoButtonsOpenTheStoreOnTheSlotsCategory) {
    build();
    // Leaves the store on another category first, so the switch to Assault must come from
    // openScreen().
    tab("Sniper").OnCategoryClick();
    // The argument counts slots from 1 while the key counts from 0: 1 stores 0 for the primary
    // slot, 2 stores 1.
    equipment->openScreen(1);
    EXPECT_EQ(prefs->getInt("selectedWeaponType"), 0);
    EXPECT_EQ(shop->currentCategory->weaponCategory, "Assault");
    EXPECT_EQ(shownName(), "M4");
    EXPECT_EQ(equipLabel(), "Equipped");
    // Lets the page change finish before the active page is read.
    settle();
    EXPECT_EQ(activePage(), UIScreenType::WeaponSelectionScreen);

    equipment->openScreen(2);
    EXPECT_EQ(prefs->getInt("selectedWeaponType"), 1);
    EXPECT_EQ(shop->currentCategory->weaponCategory, "Pistols");
    EXPECT_EQ(shownName(), "M1911");
    EXPECT_EQ(equipLabel(), "Equipped");
}

}  // namespace
}  // namespace quarn::game
