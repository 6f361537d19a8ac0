/*
 * Checks that activating a player loads its weapons' stats from stored preferences and fills the
 * inventory's slots with the equipped ones. Each test writes the preferences, builds an inactive
 * player with its weapons beneath it, and activates the player last, because the loading happens
 * during that activation and no frame is ever run. The weapon's name ties things together: its
 * text starts the preference keys, names the weapon object and is what the equipped slots store.
 */
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/control/player_loadout.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "game/store/damage_seter.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

using shooter::Weapon;
using shooter::WeaponClass;

class Loadout : public ::testing::Test {
protected:
    // The store must exist before the first preference is written. It uses a temporary folder, so
    // no stored weapon carries over from one test to another.
    Loadout() { world.addService<PreferenceStore>(folder.path(), world.log()); }
    quarn::testing::TempFolder folder;
    World world;
    CurrentWorldScope scope{world};
};

// One row for each outcome: equipped in either slot, stored but not equipped, never stored, and a
// grenade whose stored stats are ignored. An unequipped weapon still gets its stats; only
// haveWeapon tells the two apart.
TEST_F(Loadout, EachWeaponTakesItsStoredStatsAndTheEquippedOnesAreCarried) {
    struct Case {
        WeaponName name;
        WeaponClass kind;
        bool keysStored;
        // Expected after loading:
        float damage;
        // The one stored clip value feeds both of these as well as the starting ammunition, which
        // is why a stored 40 is expected in each.
        int magazine, reload;
        float range;
        bool carried;
    };
    // An untouched weapon, read for the grenade row so that the expectation follows the class's
    // own defaults.
    const Weapon defaults;
    const Case cases[] = {
        {WeaponName::M4, WeaponClass::Rifle, true, 35, 40, 40, 120, true},
        {WeaponName::M1911, WeaponClass::Pistol, true, 35, 40, 40, 120, true},
        {WeaponName::AK47, WeaponClass::Rifle, true, 35, 40, 40, 120, false},
        {WeaponName::Sniper, WeaponClass::Sniper, false, 0, 0, 0, 0, false},  // never stored: zeros
        {WeaponName::Grenade, WeaponClass::Grenade, true, defaults.damage, defaults.magazineSize,
         defaults.reloadAmount, defaults.range, false},  // keeps its own values
    };
    GameConfiguration::SetStringGameKeyValue(GameKey::primaryWeapon, "M4");
    GameConfiguration::SetStringGameKeyValue(GameKey::secondryWeapon, "M1911");
    // Kept inactive while the hierarchy is built; activated earlier, the loadout would run before
    // the weapons existed.
    GameObject& player = world.createObject("Player", nullptr, false);
    GameObject& weapons = world.createObject("Weapons", &player.transform());
    auto& rig = weapons.addComponent<shooter::WeaponInventory>();
    rig.player = &player;
    std::vector<Weapon*> made;
    for (const Case& c : cases) {
        const std::string key(weaponText(c.name));
        // The sniper skips this, and its expected zeros show that missing keys overwrite the
        // weapon's defaults instead of leaving them.
        if (c.keysStored) {
            GameConfiguration::SetIntegerGameKeyValue(key + "damage", 35);
            GameConfiguration::SetIntegerGameKeyValue(key + "clip", 40);
            GameConfiguration::SetIntegerGameKeyValue(key + "range", 120);
        }
        GameObject& o = world.createObject(key, &weapons.transform(), false);
        auto& w = o.addComponent<Weapon>();
        w.weaponName = c.name;
        w.weaponClass = c.kind;
        o.addComponent<DamageSeter>().weaponName = c.name;
        // Pushed in the order of the cases, so the same index later finds both a weapon and its
        // expectations.
        made.push_back(&w);
    }
    player.addComponent<PlayerLoadout>().weapons = &weapons;
    // This triggers the loading, so everything checked below is its direct result.
    player.setActive(true);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Weapon& w = *made[i];
        EXPECT_FLOAT_EQ(w.damage, c.damage) << weaponText(c.name);
        EXPECT_EQ(w.magazineSize, c.magazine) << weaponText(c.name);
        EXPECT_EQ(w.ammo, c.magazine) << weaponText(c.name) << ": the magazine starts full";
        EXPECT_EQ(w.reloadAmount, c.reload) << weaponText(c.name);
        EXPECT_FLOAT_EQ(w.range, c.range) << weaponText(c.name);
        EXPECT_EQ(w.haveWeapon, c.carried) << weaponText(c.name);
    }
    EXPECT_EQ(rig.weapon(GunType::Primary), made[0]);
    EXPECT_EQ(rig.weapon(GunType::Secondry), made[1]);
    // With both slots filled the primary is the one in hand. The next checks show that only the
    // weapon in hand is active, while the other is carried but hidden.
    EXPECT_EQ(rig.weapon(GunType::Current), made[0]);
    EXPECT_TRUE(made[0]->gameObject().activeInHierarchy());
    EXPECT_FALSE(made[1]->gameObject().activeInHierarchy());
}

TEST_F(Loadout, AnEquippedNameWithoutAWeaponObjectLeavesItsSlotEmpty) {
    // No weapon object bears this name, so the lookup for the primary slot finds nothing. The
    // secondary must still load, which shows that one bad name does not stop the rest.
    GameConfiguration::SetStringGameKeyValue(GameKey::primaryWeapon, "Bow");
    GameConfiguration::SetStringGameKeyValue(GameKey::secondryWeapon, "M1911");
    GameObject& player = world.createObject("Player", nullptr, false);
    GameObject& weapons = world.createObject("Weapons", &player.transform());
    auto& rig = weapons.addComponent<shooter::WeaponInventory>();
    GameObject& pistol = world.createObject("M1911", &weapons.transform(), false);
    pistol.addComponent<Weapon>().weaponName = WeaponName::M1911;
    pistol.addComponent<DamageSeter>().weaponName = WeaponName::M1911;
    player.addComponent<PlayerLoadout>().weapons = &weapons;
    player.setActive(true);
    EXPECT_EQ(rig.weapon(GunType::Primary), nullptr);
    EXPECT_EQ(rig.weapon(GunType::Current), pistol.getComponent<Weapon>()) << "the secondary is taken in hand";
}

}  // namespace
}  // namespace quarn::game
