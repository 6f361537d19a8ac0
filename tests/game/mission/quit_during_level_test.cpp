// Quitting the game in the middle of a campaign level counts as a lost fight, on the real gameplay
// scene: the run is the game itself, driven by a QA script that ends while the level is on. Once the
// fight has ended, its end screen showing, quitting adds nothing more.
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

struct QuitCase {
    const char* when;
    bool closeBriefing;  // the level's root comes to life only when the briefing closes
    const char* ending;  // steps that end the fight before the quit, if any
    int added;
};

TEST(QuitDuringLevel, AddsOneLossAndOneDeathOnlyWhileTheLevelIsOn) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is not set";
    const QuitCase cases[] = {
        {"after the briefing", true, "", 1},
        {"during the briefing", false, "", 0},
        {"at the win screen", true,
         R"({"call": "GameController", "component": "GameController", "method": "MissionComplete"},
            {"waitActive": "InGameUi/Popup/Dialog/RewardPanel", "timeout": 3},)",
         0},
        {"at the game-over screen", true,
         R"({"setField": "PlayerRig/Player", "component": "FPSPlayer", "field": "hitPoints", "value": -5},
            {"waitActive": "InGameUi/Popup/Dialog/RewardPanel", "timeout": 3},)",
         0},
    };
    for (const QuitCase& c : cases) {
        quarn::testing::TempFolder folder;
        const std::string closing = c.closeBriefing
            ? R"({"click": "InGameUi/Popup/Dialog/Buttons/Button1"}, {"waitActive": "Level 02", "timeout": 1},)"
            : "";
        const std::string script = folder.write("quit.json", R"({"steps": [
            {"setPref": "Gameloss", "value": 4}, {"setPref": "Deaths", "value": 7},
            {"play": "campaign:2"}, {"waitActive": "InGameUi/Popup/Dialog", "timeout": 5},)" + closing + c.ending + R"(
            {"wait": 1}]})");
        const auto run = quarn::testing::runQuarn("--headless --fresh-data --data-dir " + folder.file("data") +
                                                  " --drive " + script);
        ASSERT_EQ(run.status, 0) << c.when << "\n" << run.output;
        Log log;
        PreferenceStore store(folder.file("data"), log);
        EXPECT_EQ(store.getInt("Gameloss"), 4 + c.added) << c.when;
        EXPECT_EQ(store.getInt("Deaths"), 7 + c.added) << c.when;
    }
}

}  // namespace
}  // namespace quarn::game
