/*
 * Checks the game's stored settings through static accessors, backed by a preference store in a
 * temporary folder. The fixture makes its world current, which is why the accessors can be called
 * without passing a world or a store. Defaults are written when a configuration component is
 * created, so a test that skips createConfiguration() starts from an empty store and sets the keys
 * it needs. Results are read back through the accessors or straight from the store.
 */
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>


namespace quarn::game {
namespace {

// A world with a fresh preference store in its own folder, current for the test.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() { store = &world.addService<PreferenceStore>(folder_.path(), world.log()); }
    // The static instance is cleared in the body, while the scope and world still exist; members
    // are destroyed only afterwards, in reverse order of declaration.
    ~StoreTest() override { GameConfiguration::instance.reset(); }
    GameConfiguration& createConfiguration() {
        return world.createObject("GameConfiguration").addComponent<GameConfiguration>();
    }

    // Declared before the world so that it is destroyed after it and the folder lasts as long as
    // the store using it.
    quarn::testing::TempFolder folder_;
    World world;
    CurrentWorldScope scope{world};
    PreferenceStore* store = nullptr;
};

TEST_F(StoreTest, FirstRunWritesExactlyTheThirteenDefaults) {
    createConfiguration();
    // Entries are compared by index, so this list must keep the store's order: byte order of the
    // keys, capitals before small letters. That puts PlayerXp before Playername and defaultkey
    // after Volume.
    const std::vector<std::pair<std::string, PreferenceStore::Value>> expected = {
        {"Dollars", 100},      {"Gold", 10},           {"Music", 0},          {"PlayerRank", 1},
        {"PlayerXp", 5},       {"Playername", std::string("Your Name")},        {"SelectedQuality", 2},
        {"Sound", 0},          {"Volume", 1.0f},       {"defaultkey", 1},     {"playerXP", 0},
        {"primaryWeapon", std::string("M4")},          {"secondryWeapon", std::string("M1911")},
        {"selectedWeaponType", 0}};
    auto entries = store->entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].first);
        EXPECT_EQ(entries[i].value, expected[i].second) << entries[i].key;
    }
}

TEST_F(StoreTest, ASecondConfigurationRewritesNothingAndRemovesItself) {
    auto& first = createConfiguration();
    // Differs from the default of 100, so a second writing of the defaults would show.
    GameConfiguration::SetIntegerGameKeyValue(GameKey::Dollars, 5000);
    GameObject& duplicate = world.createObject("GameConfiguration");
    duplicate.addComponent<GameConfiguration>();
    // The duplicate's removal is checked after a frame has run; by then only the first
    // configuration's object is left.
    world.frame(1.0 / 60);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::Dollars), 5000);
    EXPECT_EQ(GameConfiguration::instance.get(), &first);
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(first.gameObject().scene(), kSurvivingScene);
}

TEST_F(StoreTest, SpendingClampsAtZero) {
    struct Case {
        int stored, amount, left;
    };
    // The amount is added to the stored value and the sum held at zero: 20 - 30 gives 0 rather
    // than -10, while 50 - 30 gives 20.
    for (Case c : {Case{20, -30, 0}, Case{50, -30, 20}, Case{0, 100, 100}, Case{5, -5, 0}}) {
        GameConfiguration::SetIntegerGameKeyValue(GameKey::Gold, c.stored);
        GameConfiguration::SetVariableIntegerGameKeyValue(GameKey::Gold, c.amount);
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::Gold), c.left) << c.stored << c.amount;
    }
}

TEST_F(StoreTest, MissingKeysReadAsTheirReadersDefaults) {
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue(GameKey::playerName), "null");
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue(PlayerStat::Playername), "null");
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 1);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::Kills), 0);
    EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue(GameKey::Sensitivity), 0.0f);
    // The read just above returned 0.0 without creating the key.
    EXPECT_FALSE(GameConfiguration::HasKey(GameKey::Sensitivity));
}

TEST_F(StoreTest, EveryClearedCountReadTicksExperience) {
    createConfiguration();  // PlayerXp 5, PlayerRank 1
    for (int read = 1; read <= 5; ++read) {
        // Odd reads use the campaign and even ones battle royale, so both modes are seen to tick.
        // From 5, four reads give 6 to 9; the fifth raises the rank to 2 and leaves experience at
        // 1.
        GameConfiguration::LevelsCleared(read % 2 ? GameMode::Campaign : GameMode::BattleRoyale);
        const int xp = GameConfiguration::GetIntegerGameKeyValue(PlayerStat::PlayerXp);
        EXPECT_EQ(xp, read < 5 ? 5 + read : 1) << "read " << read;
    }
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::PlayerRank), 2);
    EXPECT_EQ(GameConfiguration::LevelsCleared(GameMode::BattleRoyale), 0);
}

TEST_F(StoreTest, ClearedCountRisesOnlyInTheCampaign) {
    struct Case {
        GameMode mode;
        int stored, completed, after;
    };
    for (Case c : {Case{GameMode::Campaign, 2, 3, 3}, Case{GameMode::Campaign, 3, 4, 4},
                   Case{GameMode::Campaign, 0, 1, 1}, Case{GameMode::BattleRoyale, 2, 9, 2},
                   Case{GameMode::Campaign, 5, 2, 5} /* a replay never lowers it */}) {
        GameConfiguration::SetIntegerGameKeyValue(kLevelsClearedKey, c.stored);
        GameConfiguration::LevelsCleared(c.mode, c.completed);
        // Read from the store directly, because LevelsCleared() would also tick the experience.
        EXPECT_EQ(store->getInt(kLevelsClearedKey), c.after) << c.stored << " then " << c.completed;
    }
}

TEST_F(StoreTest, ButtonSoundIsRequestedOnlyWithSoundOn) {
    int clicks = 0;
    auto s = GameConfiguration::clickRequested(world).subscribe([&] { ++clicks; });
    createConfiguration();  // Sound 0
    GameConfiguration::PlayButtonSound();
    GameConfiguration::SetIntegerGameKeyValue(GameKey::Sound, 1);
    GameConfiguration::PlayButtonSound();
    // The handler captures a local by reference and the world outlives that local, so it is
    // removed before the test returns.
    GameConfiguration::clickRequested(world).unsubscribe(s);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace quarn::game
