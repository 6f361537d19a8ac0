/*
 * Drives the HUD's weapon slots and control groups through the fixture's hud and reads the results
 * back from the scene objects.
 */
#include "tests/game/hud/hud_fixture.h"

namespace quarn::game {
namespace {

using testing::HudFixture;
using WeaponPanelsTest = HudFixture;

TEST_F(WeaponPanelsTest, AnArmedSlotShowsItsRoundsAndAnEmptyOneIsHidden) {
    // The label puts the last number first, so 30, 24 reads "24 / 30"; the empty second argument
    // is an unarmed slot.
    hud->showWeapons({WeaponName::AK47, "AK47", "weapon_AK47", 30, 24}, {});
    EXPECT_TRUE(shown("Weapons/Primary"));
    EXPECT_EQ(textAt("Weapons/Primary/Name"), "AK47");
    EXPECT_EQ(textAt("Weapons/Primary/Ammo"), "24 / 30");
    EXPECT_EQ(object("InGameUi/Weapons/Primary/Picture")->getComponent<Image>()->sprite, "weapon_AK47");
    EXPECT_FALSE(shown("Weapons/Secondary"));
    EXPECT_EQ(hud->primaryWeapon, WeaponName::AK47);
    EXPECT_EQ(hud->secondryWeapon, WeaponName::Unarmed);
    // With the sides swapped, the primary slot must hide again, and zero rounds must still give a
    // label, "0 / 12".
    hud->showWeapons({}, {WeaponName::M1911, "M1911", "", 12, 0});
    EXPECT_FALSE(shown("Weapons/Primary"));
    EXPECT_EQ(textAt("Weapons/Secondary/Ammo"), "0 / 12");
    EXPECT_FALSE(object("InGameUi/Weapons/Secondary/Picture")->getComponent<Image>()->enabled())
        << "a weapon without a picture shows no blank box";
}

TEST_F(WeaponPanelsTest, TheControlsGroupsFollowTheirSwitches) {
    GameObject& controls = world.createObject("NormalControls");
    GameObject& joystick = world.createObject("Joystick");
    hud->NormalControls = &controls;
    hud->joystickParent = &joystick;
    // Both objects start active, so switching off comes first to make the change visible.
    hud->NormalControlsSetActive(false);
    hud->JoyStickSetActive(false);
    EXPECT_FALSE(controls.activeSelf());
    EXPECT_FALSE(joystick.activeSelf());
    hud->JoyStickSetActive(true);
    EXPECT_TRUE(joystick.activeSelf());
}

}  // namespace
}  // namespace quarn::game
