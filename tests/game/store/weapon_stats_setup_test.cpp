/*
 * Checks the component that writes each weapon's stat and ownership keys, so that a fight can read
 * them before the store has ever been opened. Activating the component does the work: the tests
 * prepare prefs or a catalogue file, activate an object and then look at the keys or the log.
 * Whatever the component reads must therefore be in place before activation.
 */
#include "game/store/weapon_stats_setup.h"

#include "game/state/game_configuration.h"
#include "game/store/weapon_catalogue.h"
#include "game/store/weapon_keys.h"
#include "game/store/weapon_store_manager.h"
#include "tests/game/store/store_fixture.h"

#include <algorithm>
#include <fstream>

namespace quarn::game {
namespace {

using WeaponStatsSetupTest = testing::StoreWorld;

TEST_F(WeaponStatsSetupTest, AFirstFightFindsTheStatsOfEveryShownWeaponWithoutVisitingTheStore) {
    // Stored first, because the component added on the next line reads the level as soon as it
    // runs.
    GameConfiguration::SetIntegerGameKeyValue("M4upgradeLevel", 2);
    world.createObject("Setup").addComponent<WeaponStatsSetup>();

    const WeaponCatalogue catalogue = loadWeaponCatalogue(defaultCatalogueFile());
    ASSERT_TRUE(catalogue.ok());
    for (const auto& category : catalogue.categories)
        for (const auto& weapon : category.weapons) {
            // Presence is checked before the values, so a key that was never written is reported
            // as missing and not as a wrong stat.
            ASSERT_TRUE(prefs->hasKey(weapon_keys::damage(weapon.name()))) << weapon.name();
            ASSERT_TRUE(prefs->hasKey(weapon_keys::clip(weapon.name()))) << weapon.name();
            ASSERT_TRUE(prefs->hasKey(weapon_keys::range(weapon.name()))) << weapon.name();
            EXPECT_EQ(storedWeaponStats(weapon.name()), effectiveStats(weapon)) << weapon.name();
            // The ownership key is written for weapons the player does not own as well; AK47 below
            // has the key but does not count as owned.
            EXPECT_TRUE(prefs->hasKey(weapon_keys::owned(weapon.name()))) << weapon.name();
        }
    EXPECT_TRUE(isWeaponOwned("M4"));
    EXPECT_TRUE(isWeaponOwned("M1911"));
    EXPECT_FALSE(isWeaponOwned("AK47"));
    const WeaponAttributes& m4 = catalogue.categories[0].weapons[0];
    // Guards the fixed position used above: if M4 were moved in the file, the last check would
    // compare another weapon.
    ASSERT_EQ(m4.weaponName, WeaponName::M4);
    // Level 2 means the second step, which is entry 1.
    EXPECT_EQ(prefs->getInt("M4damage"), m4.weaponUpgrades[1].weaponDamage);
}

TEST_F(WeaponStatsSetupTest, ABadCatalogueIsReportedAndWritesNothing) {
    const std::string path = folder() + "/weapons.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the component reads it.
    std::ofstream(path) << R"({"categories": [{"weaponCategory": "A"}]})";
    auto& setup = world.createObject("Setup", nullptr, false).addComponent<WeaponStatsSetup>();
    setup.catalogueFile = path;
    setup.gameObject().setActive(true);
    // Column 17 is the opening brace of the category, the object that lacks the key.
    EXPECT_TRUE(world.log().contains(path + ": at /categories/0: expected the key \"max_WeaponDamage\" (line 1, column 17)"));
    EXPECT_TRUE(prefs->entries().empty());
}

// The setup and the store read the same file; one broken file is one line in the log.
TEST_F(WeaponStatsSetupTest, ABadCatalogueReadByTheSetupAndTheStoreIsReportedOnce) {
    const std::string path = folder() + "/weapons.json";
    std::ofstream(path) << R"({"categories": 3})";
    GameObject& object = world.createObject("Readers", nullptr, false);
    object.addComponent<WeaponStatsSetup>().catalogueFile = path;
    object.addComponent<WeaponStoreManager>().catalogueFile = path;
    // Activates both readers together, each with the same path, so both meet the same error.
    object.setActive(true);
    const std::string error = path + ": at /categories: expected an array, found 3";
    const auto lines = world.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(error) != std::string::npos; }), 1);
}

}  // namespace
}  // namespace quarn::game
