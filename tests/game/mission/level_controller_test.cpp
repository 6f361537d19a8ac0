/*
 * Drives a level's tally with kills and completed objectives and checks when it asks the
 * controller to finish the mission. It also covers the side effects: lifetime stats, the HUD
 * counter, the crosshair, the loss recorded on quitting and which level holds the static instance.
 * Each case gets a fresh CampaignScene, because stored stats, the ended fight and that instance
 * would otherwise carry over.
 */
#include "game/mission/level_controller.h"

#include "tests/game/mission/campaign_fixture.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

using testing::CampaignScene;

// A plane level's launcher on the level's root.
struct RecordingLauncher : Component, LauncherCrosshair {
    // Starts as shown, so a false value means the level has hidden it.
    bool crosshair = true;
    void setCrosshairShown(bool shown) override { crosshair = shown; }
};

const bool registered = [] {
    reflectComponent<RecordingLauncher>("RecordingLauncher");
    return true;
}();

// A kill-only level wins on kills alone, while an objective level needs both totals, in either
// order. The level does not remember having won: with 10 kills needed, the 10th and the 11th both
// ask for completion. "Objcom" is logged when a kill is what finishes an objective level, and not
// when the last objective does. The crosshair goes off in the kill-only wins.
TEST(LevelTally, WinsWhenKillsAndObjectivesAreDoneAndOnEveryQualifyingEventAfter) {
    struct Case {
        const char* what;
        bool objectiveMission;
        int kills, objectives;
        std::string events;  // K a kill, O an objective completed
        std::string calls;   // per event: ! the mission controller is asked to complete, . not
        bool crosshairOff;
        int objcomLines;
    };
    const Case cases[] = {
        {"kill-only, the 10th kill wins, the 11th asks again", false, 10, 0, "KKKKKKKKKKK", ".........!!", true, 0},
        {"objective level, kills first", true, 10, 2, "KKKKKKKKKKOO", "...........!", false, 0},
        {"objective level, objectives first", true, 10, 2, "OOKKKKKKKKKK", "...........!", false, 1},
        {"objective level needing no objectives", true, 10, 0, "KKKKKKKKKK", ".........!", false, 1},
        {"an objective on a won kill-only level asks again", false, 2, 1, "KKO", ".!!", true, 0},
    };
    for (const Case& c : cases) {
        CampaignScene scene;
        LevelController& level = scene.buildScene();
        // The goals are set after the scene is active, so the level has to read them when an event
        // arrives and not when it wakes.
        level.ObjectiveMission = c.objectiveMission;
        level.totalEnemiesCount = c.kills;
        level.totalObjectives = c.objectives;
        auto& launcher = scene.levelRoot->addComponent<RecordingLauncher>();
        std::string calls;
        for (char event : c.events) {
            const int before = scene.completions;
            if (event == 'K')
                level.EnemyKilled(nullptr, false);
            else
                level.ObjectiveComplete();
            // Comparing the count around a single event shows which event asked, and requires the
            // request to be made within the call.
            calls += scene.completions > before ? '!' : '.';
        }
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_TRUE(GameController::Instance->ended()) << c.what;
        EXPECT_EQ(launcher.crosshair, !c.crosshairOff) << c.what;
        EXPECT_EQ(scene.logged("Objcom"), c.objcomLines) << c.what;
    }
}

TEST(LevelTally, EveryKillRaisesTheLifetimeKillsAndAHeadShotAlsoHeadShots) {
    struct Case {
        const char* what;
        bool withHud;
        std::vector<bool> headShots;
        int kills, headShotKills;
    };
    const Case cases[] = {
        {"a head shot", true, {true}, 1, 1},
        {"a body shot", true, {false}, 1, 0},
        {"mixed, with no HUD in the scene", false, {true, false, true}, 3, 2},
    };
    for (const Case& c : cases) {
        CampaignScene scene;
        LevelController& level = scene.buildScene(c.withHud);
        level.totalEnemiesCount = 5;
        // Non-zero starting values show that kills are added to the stored totals and do not
        // replace them.
        GameConfiguration::SetIntegerGameKeyValue(PlayerStat::Kills, 40);
        GameConfiguration::SetIntegerGameKeyValue(PlayerStat::HeadShots, 7);
        for (bool headShot : c.headShots) level.EnemyKilled(nullptr, headShot);
        EXPECT_EQ(CampaignScene::stat(PlayerStat::Kills), 40 + c.kills) << c.what;
        EXPECT_EQ(CampaignScene::stat(PlayerStat::HeadShots), 7 + c.headShotKills) << c.what;
        EXPECT_EQ(level.enemiesKilled, c.kills) << c.what;
    }
}

// Three kills are short of the 12 needed, so the counter changes while no completion is asked for.
TEST(LevelTally, TheHudCounterReadsKillsSoFarOverKillsNeeded) {
    CampaignScene scene;
    LevelController& level = scene.buildScene();
    level.totalEnemiesCount = 12;
    for (int i = 0; i < 3; ++i) level.EnemyKilled(nullptr, false);
    EXPECT_EQ(scene.hud->counter, "3/12");
    EXPECT_EQ(scene.completions, 0);
}

TEST(LevelTally, QuittingDuringALevelCountsALossAndADeath) {
    struct Case {
        const char* what;
        bool levelActive;
        int added;
    };
    const Case cases[] = {{"while the level runs", true, 1}, {"with the level's root inactive", false, 0}};
    for (const Case& c : cases) {
        CampaignScene scene;
        scene.buildScene();
        GameConfiguration::SetIntegerGameKeyValue(PlayerStat::Gameloss, 2);
        GameConfiguration::SetIntegerGameKeyValue(PlayerStat::Deaths, 9);
        // Switching the root off before quitting stands for a level that is not being played, so
        // neither stat may move.
        scene.levelRoot->setActive(c.levelActive);
        scene.world.quit();
        EXPECT_EQ(CampaignScene::stat(PlayerStat::Gameloss), 2 + c.added) << c.what;
        EXPECT_EQ(CampaignScene::stat(PlayerStat::Deaths), 9 + c.added) << c.what;
        // Nothing stored a kill in this scene's new folder, so a value of 0 shows that quitting
        // adds no kill.
        EXPECT_EQ(CampaignScene::stat(PlayerStat::Kills), 0) << c.what;
    }
}

TEST(LevelTally, TheFirstLevelCreatedIsTheCurrentOneUntilItIsDestroyed) {
    CampaignScene scene;
    LevelController& first = scene.buildScene();
    EXPECT_EQ(LevelController::instance.get(), &first);
    GameObject& other = scene.world.createObject("Other level");
    // This level wakes while the first still holds the instance, and must leave it alone.
    other.addComponent<LevelController>();
    EXPECT_EQ(LevelController::instance.get(), &first);
    scene.world.destroy(*scene.levelRoot);
    // A frame of zero length lets the destruction finish without advancing game time, after which
    // the next level to wake can take the instance.
    scene.world.frame(0);
    GameObject& third = scene.world.createObject("Third level");
    auto& replacement = third.addComponent<LevelController>();
    EXPECT_EQ(LevelController::instance.get(), &replacement);
}

}  // namespace
}  // namespace quarn::game
