/*
 * Checks the rules that turn stored keys into stats, ownership and payments, without building a
 * store page. Stats combine a weapon's record with its stored upgrade level, ownership is a key
 * named after the weapon, and each currency has a balance key. The table tests clear prefs before
 * every row so that no row sees what an earlier one stored.
 */
#include "game/store/weapon_keys.h"

#include "game/state/game_configuration.h"
#include "game/store/wallet.h"
#include "tests/game/store/store_fixture.h"

namespace quarn::game {
namespace {

using WeaponKeys = testing::StoreWorld;

// Every step has numbers of its own, so a result shows which step was used: step 2 costs 200 and
// gives 32 damage, a clip of 40 and a range of 170.
WeaponAttributes rifleWithThreeSteps() {
    WeaponAttributes w;
    w.weaponName = WeaponName::AK47;
    w.weaponDamage = 30, w.weaponClipSize = 30, w.weaponRange = 150;
    w.isWeaponUpgradeable = true;
    for (int i = 1; i <= 3; ++i)
        w.weaponUpgrades.push_back({"", PurchaseType::Cash, 100 * i, 30 + i, 30 + 5 * i, 150 + 10 * i, {}});
    return w;
}

TEST_F(WeaponKeys, EffectiveStatsFollowTheStoredUpgradeLevel) {
    struct Case {
        // Empty means that the key is not written at all, which is different from a stored 0.
        std::optional<int> storedLevel;
        WeaponStats expected;
    };
    const Case cases[] = {
        {std::nullopt, {30, 30, 150}},  // never upgraded: the record's own
        {0, {30, 30, 150}},
        {1, {31, 35, 160}},  // step 1 is entry 0
        {2, {32, 40, 170}},
        {3, {33, 45, 180}},
        {7, {33, 45, 180}},   // a damaged level stays on the last step
        {-2, {30, 30, 150}},  // and never below the record
    };
    for (const Case& c : cases) {
        prefs->deleteAll();
        if (c.storedLevel) GameConfiguration::SetIntegerGameKeyValue("AK47upgradeLevel", *c.storedLevel);
        // Built anew for each row because applyEffectiveStats() overwrites the record's stats. A
        // reused record would have lost its base of 30, 30 and 150.
        WeaponAttributes w = rifleWithThreeSteps();
        EXPECT_EQ(effectiveStats(w), c.expected) << c.storedLevel.value_or(-99);
        applyEffectiveStats(w);
        EXPECT_EQ(storedWeaponStats("AK47"), c.expected);
        EXPECT_EQ(prefs->getInt("AK47damage", -1), c.expected.damage);
        EXPECT_EQ(w.weaponDamage, c.expected.damage);
        EXPECT_EQ(w.weaponClipSize, c.expected.clip);
        EXPECT_EQ(w.weaponRange, c.expected.range);
    }
}

TEST_F(WeaponKeys, LevelTwoOffersTheThirdStepNext) {
    GameConfiguration::SetIntegerGameKeyValue("AK47upgradeLevel", 2);
    WeaponAttributes w = rifleWithThreeSteps();
    EXPECT_EQ(weaponUpgradeLevel(w), 2);
    // The level counts the steps already bought, so it is also the index of the next one: level 2
    // gives entry 2, the third step. At the last level there is no such entry.
    EXPECT_EQ(w.weaponUpgrades[static_cast<std::size_t>(weaponUpgradeLevel(w))].upgradePrice, 300);
}

TEST_F(WeaponKeys, OwnedMeansExactlyOne) {
    EXPECT_FALSE(isWeaponOwned("MP5"));
    // Only the value 1 counts as owned; any other number, even a larger one, does not.
    GameConfiguration::SetIntegerGameKeyValue("MP5", 2);
    EXPECT_FALSE(isWeaponOwned("MP5"));
    markWeaponOwned("MP5");
    EXPECT_TRUE(isWeaponOwned("MP5"));
}

TEST_F(WeaponKeys, SpendingNeedsABalanceAtLeastThePrice) {
    struct Case {
        PurchaseType type;
        int held, price;
        bool paid;
        int left;
    };
    const Case cases[] = {
        {PurchaseType::Cash, 500, 500, true, 0},
        {PurchaseType::Cash, 499, 500, false, 499},
        {PurchaseType::Cash, 900, 500, true, 400},
        {PurchaseType::Gold, 20, 25, false, 20},
        {PurchaseType::Gold, 30, 25, true, 5},
    };
    for (const Case& c : cases) {
        prefs->deleteAll();
        GameConfiguration::SetIntegerGameKeyValue(currencyKey(c.type), c.held);
        const GameKey other = c.type == PurchaseType::Cash ? GameKey::Gold : GameKey::Dollars;
        // The other currency gets a balance of its own, so a payment taken from the wrong key
        // would be noticed.
        GameConfiguration::SetIntegerGameKeyValue(other, 77);
        EXPECT_EQ(trySpend(c.type, c.price), c.paid) << c.held << " for " << c.price;
        EXPECT_EQ(balance(c.type), c.left);
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(other), 77);
    }
}

}  // namespace
}  // namespace quarn::game
