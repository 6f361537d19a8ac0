#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/reflection.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "game/state/sound_manager.h"
#include "kits/shooter/player/fps_player.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>


namespace quarn::game {
namespace {

constexpr double kFrame = 1.0 / 60;

// Stand-ins for the parts of a fight the controller drives.
struct StandInLevel : Component, CampaignLevel, CampaignLevels {
    int total = 20, killed = 0, headShotKills = 0;
    // Each call is one kill; the bool adds 1 for a head shot and 0 otherwise.
    void EnemyKilled(Transform*, bool isHeadShot) override { ++killed, headShotKills += isHeadShot; }
    int totalEnemies() const override { return total; }
    void ObjectiveComplete() override {}
    int killCount() const override { return killed; }
    // The same component plays the list of levels and the level itself, so the controller gets
    // this object back when it asks for the current level.
    CampaignLevel* currentLevel() override { return this; }
    int levelCount() const override { return 1; }
    bool started = false;
    void awake() override {
        started = true;
        // The fight starts from the level's own awake, so GameController::Instance must already be
        // set when the level's object is activated. In battle royale the level stays asleep and
        // started remains false.
        GameController::Instance->StartGame();
    }
};

struct StandInMatch : Component, RoyaleMatch {
    int kills = 0;
    void EnemyKilled(Transform*, bool, bool) override { ++kills; }
    int playerKills() const override { return 0; }
    int placement() const override { return 1; }
    int fighterCount() const override { return 1; }
};

struct StandInHud : Component, MissionHud {
    std::vector<FightSummary> completed, lost;
    // Starts at -1, a value no summary gives, so a health that was never reported cannot be
    // mistaken for one of 0.
    int health = -1;
    void updateEnemies(int, int) override {}
    void UpdateHealth(int h) override { health = h; }
    void MissionComplete(const FightSummary& s) override { completed.push_back(s); }
    void GameOver(const FightSummary& s) override { lost.push_back(s); }
};

class FightTest : public ::testing::Test {
protected:
    FightTest() {
        world.addService<PreferenceStore>(folder_.path(), world.log());
        world.addService<AudioClips>(world.log());
        // No sound goes out, but volumes and playing states can still be read.
        audio = &world.addService<AudioDevice>(world, AudioOutput::None);
        GameConfiguration::gameMode = GameMode::Campaign;
    }
    ~FightTest() override {
        // The instance and the mode are static and outlive the fixture, so both are put back for
        // the test that runs next.
        GameController::Instance.reset();
        GameConfiguration::gameMode = GameMode::Campaign;
    }
    // Builds the gameplay scene's skeleton and activates it, as a scene load does.
    GameController& buildScene() {
        // Nothing below this inactive root wakes until setActive at the end, by which time the
        // controller's references are in place.
        GameObject& root = world.createObject("Gameplay", nullptr, false);
        // The level, the match, the HUD and the player are also inactive in their own right.
        // Waking the root therefore wakes the controller alone, and it is left to the controller
        // to switch on what the mode needs.
        GameObject& levels = world.createObject("LevelsManager", &root.transform(), false);
        level = &levels.addComponent<StandInLevel>();
        GameObject& royale = world.createObject("BattleRoyaleManager", &root.transform(), false);
        match = &royale.addComponent<StandInMatch>();
        GameObject& ui = world.createObject("InGameUi", &root.transform(), false);
        hud = &ui.addComponent<StandInHud>();
        GameObject& body = world.createObject("Player", &root.transform(), false);
        player = &body.addComponent<shooter::FPSPlayer>();
        GameObject& holder = world.createObject("GameController", &root.transform());
        music = &holder.addComponent<AudioSource>();
        // With automatic playing off, music that is heard can only have been started by the
        // controller.
        music->playOnAwake = false;
        music->clip = "music_mission";
        music->loop = true;
        auto& controller = holder.addComponent<GameController>();
        controller.levelsManager = &levels;
        controller.battleRoyaleManager = &royale;
        controller.inGameUiManager = &ui;
        controller.MainPlayer = &body;
        controller.fpsPlayer = &body;
        root.setActive(true);
        return controller;
    }
    void run(double seconds) {
        // The small margin absorbs rounding: six frames of 1/60 may add up to just under 0.1, and
        // without it run(0.1) could step a seventh time.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
    }

    // Declared before the world so that it is destroyed after it; the world's preference store
    // works in this folder.
    quarn::testing::TempFolder folder_;
    World world;
    CurrentWorldScope scope{world};
    StandInLevel* level = nullptr;
    StandInMatch* match = nullptr;
    StandInHud* hud = nullptr;
    shooter::FPSPlayer* player = nullptr;
    AudioDevice* audio = nullptr;
    AudioSource* music = nullptr;
};

const bool registered = [] {
    reflectComponent<StandInLevel>("StandInLevel");
    reflectComponent<StandInMatch>("StandInMatch");
    reflectComponent<StandInHud>("StandInHud");
    return true;
}();

TEST_F(FightTest, CampaignStartsAtCreationAndCountsOnlyThePlayersHeadShots) {
    auto& controller = buildScene();
    EXPECT_TRUE(level->started);
    EXPECT_EQ(controller.gameStatus, GameStatus::Playing);
    EXPECT_TRUE(player->gameObject().activeInHierarchy());
    // The first argument says whether the player made the kill. This head shot is an NPC's, so it
    // raises the level's kills but not headShots: three kills, one counted head shot.
    controller.EnemyKill(false, nullptr, true, "npc", "npc", WeaponName::M4);
    controller.EnemyKill(true, nullptr, true, "player", "npc", WeaponName::M4);
    controller.EnemyKill(true, nullptr, false, "player", "npc", WeaponName::M4);
    EXPECT_EQ(controller.headShots, 1);
    EXPECT_EQ(level->killed, 3);
    // In the campaign a destroyed truck counts as one more enemy, taking the level from 3 to 4.
    controller.TruckDestroy(nullptr);
    EXPECT_EQ(level->killed, 4);
}

TEST_F(FightTest, BattleRoyaleRoutesKillsToTheMatchAndIgnoresTrucks) {
    // Set before the scene is built, because the choice between level and match is made while the
    // scene wakes.
    GameConfiguration::gameMode = GameMode::BattleRoyale;
    auto& controller = buildScene();
    EXPECT_FALSE(level->started);
    EXPECT_EQ(controller.gameStatus, GameStatus::NotStarted) << "the drop-in starts the fight later";
    controller.EnemyKill(true, nullptr, false, "", "", WeaponName::M4);
    controller.TruckDestroy(nullptr);
    EXPECT_EQ(match->kills, 1);
    EXPECT_EQ(level->killed, 0);
    // Completing a royale fight must leave campaign progress alone, so the stored 3 has to remain
    // 3.
    GameConfiguration::SetIntegerGameKeyValue(kLevelsClearedKey, 3);
    controller.MissionComplete();
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(kLevelsClearedKey), 3);
}

TEST_F(FightTest, TheSummaryComesOnceAfterOnePointFiveSecondsOfGameTime) {
    auto& controller = buildScene();
    // Playing level 4 with 3 cleared is the case in which a win moves the stored progress on by
    // one.
    GameConfiguration::CurrentLevel(4);
    GameConfiguration::SetIntegerGameKeyValue(kLevelsClearedKey, 3);
    // Twelve kills, of which the first three are head shots.
    for (int i = 0; i < 12; ++i) controller.EnemyKill(true, nullptr, i < 3, "", "", WeaponName::M4);
    player->hitPoints = 87.9f;
    controller.MissionComplete();
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(kLevelsClearedKey), 4);
    // Three seconds of frames pass with game time stopped. A delay measured in real time would
    // have run out here.
    world.time().timeScale = 0;
    run(3.0);
    EXPECT_TRUE(hud->completed.empty()) << "the delay is in game time";
    world.time().timeScale = 1;
    // Stops just short of the 1.5 seconds; the 0.1 run further down carries the clock over the
    // line.
    run(1.45);
    EXPECT_TRUE(hud->completed.empty());
    // Further end calls inside the delay must neither restart it nor turn the win into a loss.
    controller.MissionOver();
    controller.MissionComplete();
    controller.TimeOver();
    run(0.1);
    ASSERT_EQ(hud->completed.size(), 1u);
    // Twelve kills at 100 make 1200 and three head shots at 50 make 150. Health 87.9 is cut to 87,
    // and half of that, cut again, gives the bonus of 43.
    EXPECT_EQ(hud->completed[0], (FightSummary{12, 1200, 3, 150, 87, 43}));
    run(3.0);
    EXPECT_EQ(hud->completed.size(), 1u);
    EXPECT_TRUE(hud->lost.empty()) << "the first end call of a fight wins";
    EXPECT_EQ(hud->health, 87);
}

// A process killed between the deciding call and the end screen finds both the cleared level and
// the reward in the store, or neither; the end screen and the report show what was paid.
TEST_F(FightTest, TheClearedLevelAndTheRewardAreStoredTogetherWhenTheFightIsDecided) {
    // The end member points to the controller method that decides the fight, and cleared is the
    // progress expected in the store right after it.
    struct Case {
        const char* name;
        void (GameController::*end)();
        int cleared;
        bool won;
    };
    // Only a completed mission moves progress from 3 to 4; running out of time is shown on the
    // same screen as a lost fight.
    const Case cases[] = {{"won", &GameController::MissionComplete, 4, true},
                          {"lost", &GameController::MissionOver, 3, false},
                          {"time over", &GameController::TimeOver, 3, false}};
    for (const Case& c : cases) {
        auto& controller = buildScene();
        // The world lasts through all the rounds, so the report service is added in the first and
        // reused in the others.
        FightEndReports& reports = world.service<FightEndReports>() ? *world.service<FightEndReports>()
                                                                     : world.addService<FightEndReports>();
        std::vector<FightEnd> told;
        const Subscription listening = reports.ended.subscribe([&](const FightEnd& end) { told.push_back(end); });
        GameConfiguration::CurrentLevel(4);
        GameConfiguration::SetIntegerGameKeyValue(kLevelsClearedKey, 3);
        GameConfiguration::SetIntegerGameKeyValue(GameKey::Dollars, 100);
        for (int i = 0; i < 5; ++i) controller.EnemyKill(true, nullptr, i < 2, "", "", WeaponName::M4);
        player->hitPoints = 60;
        (controller.*c.end)();
        // Five kills give 500, two head shots 100 and half of 60 health 30. The reward is 630, and
        // the stored dollars go from 100 to 730.
        const FightSummary paid{5, 500, 2, 100, 60, 30};
        {
            Log log;
            // A second store opened on the same folder sees just what has been written out. No
            // frame has run since the deciding call, so that call must have done the writing
            // itself.
            const PreferenceStore afterAKill(folder_.path(), log);  // what a fresh process would read
            EXPECT_EQ(afterAKill.getInt(kLevelsClearedKey), c.cleared) << c.name;
            EXPECT_EQ(afterAKill.getInt(keyName(GameKey::Dollars)), 100 + rewardTotal(paid)) << c.name;
        }
        // What happens in the window changes neither what was paid nor what the end screen shows.
        controller.EnemyKill(true, nullptr, true, "", "", WeaponName::M4);
        // A summary taken at the end of the delay would show 6 kills and 10 health; the expected
        // one still has 5 and 60.
        player->hitPoints = 10;
        run(GameController::kSummaryDelay + 0.1);
        const auto& shown = c.won ? hud->completed : hud->lost;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0], paid) << c.name;
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_EQ(told[0].reward, rewardTotal(paid)) << c.name;
        // Still 730: showing the end screen must not pay the reward a second time.
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::Dollars), 100 + rewardTotal(paid)) << c.name;
        // The listener refers to this round's vector, so it has to go before the round ends, while
        // the service lives on.
        reports.ended.unsubscribe(listening);
        // The controller's parent is the scene root, so this removes the whole fight; the frame
        // after it completes the removal before the next round builds a new one.
        world.destroy(controller.gameObject().transform().parent()->gameObject());
        run(kFrame);
    }
}

// A fight left in the window (Replay from the pause dialog reloads the scene) is still reported.
TEST_F(FightTest, AFightLeftBeforeItsEndScreenIsStillReported) {
    auto& controller = buildScene();
    auto& reports = world.addService<FightEndReports>();
    std::vector<FightEnd> told;
    reports.ended.subscribe([&](const FightEnd& end) { told.push_back(end); });
    controller.EnemyKill(true, nullptr, false, "", "", WeaponName::M4);
    controller.MissionComplete();
    // Half a second is inside the 1.5 second delay, so neither the end screen nor the report is
    // due yet.
    run(0.5);
    EXPECT_TRUE(told.empty()) << "reported with its end screen";
    // Removing the scene cuts the delay short. The pending report must then be sent as the
    // controller goes, and sent once.
    world.destroy(controller.gameObject().transform().parent()->gameObject());
    run(kFrame);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].result, FightResult::won);
    EXPECT_EQ(told[0].summary.enemiesKilled, 1);
}

TEST(FightSummary, HealthBelowZeroCountsAsNoneSoTheBonusIsNeverNegative) {
    // Health -7.5 is raised to 0, so the bonus is 0 and not a deduction.
    EXPECT_EQ(summarizeFight(2, 1, -7.5f), (FightSummary{2, 200, 1, 50, 0, 0}));
    // Health is cut, not rounded: 0.9 counts as 0.
    EXPECT_EQ(summarizeFight(0, 0, 0.9f), (FightSummary{0, 0, 0, 0, 0, 0}));
    // Adds the kills, head shots and health bonus: 200, 50 and 43 make 293.
    EXPECT_EQ(rewardTotal(summarizeFight(2, 1, 87.9f)), 200 + 50 + 43);
}

TEST_F(FightTest, MusicFadesInOverPointEightSecondsAndOutBeforeTheSummary) {
    GameConfiguration::SetIntegerGameKeyValue(GameKey::Sound, 1);
    // Deliberately off, so that the 1.0 read after building shows that the controller set the
    // volume itself.
    audio->setMasterVolume(0.3f);
    auto& controller = buildScene();
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
    EXPECT_TRUE(music->isPlaying());
    run(0.4);
    // Half of the 0.8 second fade towards 0.4 gives 0.2. One frame moves the volume by about
    // 0.008, so the tolerance allows for a single frame's difference.
    EXPECT_NEAR(music->volume, 0.2f, 0.01f);
    run(0.45);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    controller.MissionOver();
    // The fade out also takes 0.8 seconds, so the music is silent while the end screen is still to
    // come. Together with the next 0.7 the clock reaches 1.55, past the 1.5 second delay.
    run(0.85);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_TRUE(hud->lost.empty());
    run(0.7);
    EXPECT_EQ(hud->lost.size(), 1u);
}

TEST_F(FightTest, AFadeEndsWhenItsMusicSourceGoesWhileItWaits) {
    struct Case {
        std::string when;
        bool fadingOut;
    };
    for (const Case& c : {Case{"fading in", false}, Case{"fading out", true}}) {
        auto& controller = buildScene();
        // A quarter of the way into the fade in, so the routine is waiting between two steps when
        // its source is removed.
        run(0.2);
        if (c.fadingOut) controller.MissionOver();
        // Confirms that a fade is under way; otherwise finding none afterwards would prove
        // nothing. Both directions run under the same routine name.
        ASSERT_TRUE(controller.isRoutineRunning("fadeMusic")) << c.when;
        // Only the source component goes and the controller stays, so the fade itself must notice
        // the loss and end.
        world.destroy(*music);
        run(0.1);
        EXPECT_FALSE(controller.isRoutineRunning("fadeMusic")) << c.when;
        world.destroy(*world.find("Gameplay"));
        run(0.1);
        GameController::Instance.reset();
    }
}

TEST_F(FightTest, AMissionIsSilentWhenSoundIsOff) {
    struct Case {
        bool stored;
        int sound;
        float master;
    };
    for (Case c : {Case{true, 0, 0.0f}, Case{true, 1, 1.0f}, Case{false, 0, 1.0f} /* missing counts as on */}) {
        if (c.stored) GameConfiguration::SetIntegerGameKeyValue(GameKey::Sound, c.sound);
        // Neither 0 nor 1, so each expected value has to be set by the controller as the scene
        // wakes.
        audio->setMasterVolume(0.5f);
        GameController::Instance.reset();
        buildScene();
        EXPECT_FLOAT_EQ(audio->masterVolume(), c.master) << c.stored << c.sound;
    }
}

TEST_F(FightTest, StartingTheFightPlaysTheModesTrackWhenASoundManagerExists) {
    GameObject& sounds = world.createObject("SoundManager");
    auto& track = sounds.addComponent<AudioSource>();
    // The source has no clip and does not start by itself; the clip and the playing state checked
    // below come from starting the fight.
    track.playOnAwake = false;
    // The sound manager must exist before buildScene, because the level starts the fight while the
    // scene is being activated.
    sounds.addComponent<SoundManager>();
    buildScene();
    EXPECT_EQ(track.clip, "music_mission");
    EXPECT_TRUE(track.isPlaying());
}

TEST_F(FightTest, RandomNamesComeFromTheFixedList) {
    auto& controller = buildScene();
    EXPECT_EQ(GameController::RandomNames.size(), 59u);
    EXPECT_EQ(GameController::RandomNames.front(), "Liam");
    EXPECT_EQ(GameController::RandomNames.back(), "Silas");
    // The names are drawn at random, so single results cannot be predicted. Two hundred draws from
    // 59 names test membership well beyond one lucky pick.
    for (int i = 0; i < 200; ++i) {
        std::string name = controller.getRandomName();
        EXPECT_NE(std::find(GameController::RandomNames.begin(), GameController::RandomNames.end(), name),
                  GameController::RandomNames.end());
    }
}

TEST_F(FightTest, APlayerLeftBelowOneHitPointByAHitLosesTheFightOnce) {
    struct Case {
        const char* what;
        float hitPoints;
        std::vector<float> hits;
        int losses;
    };
    // The rows mark the border at zero: 5 minus 5 loses, while 5 minus 4.5 leaves 0.5 and the
    // player lives. In the row with two hits of 3 the first leaves 2 and the second brings the
    // loss.
    const Case cases[] = {
        {"5 hit for 5.5 leaves -0.5", 5, {5.5f}, 1},
        {"exactly to 0", 5, {5}, 1},
        {"two hits in one frame", 5, {3, 3}, 1},
        {"hurt again after death", 5, {5.5f, 10}, 1},
        {"hurt but alive", 5, {4.5f}, 0},
    };
    for (const Case& c : cases) {
        GameController::Instance.reset();
        auto& controller = buildScene();
        player->hitPoints = c.hitPoints;
        int deaths = 0;
        player->died.subscribe([&] { ++deaths; });
        // The hits land with no frame between them, so a hit after the fatal one arrives before
        // anything else has reacted to the death. It must not announce a second one.
        for (float hit : c.hits) player->ApplyDamage({.amount = hit});
        // Longer than the 1.5 second delay, so a lost fight has reached the HUD by now and a
        // second loss would show as well.
        run(2.0);
        EXPECT_EQ(deaths, c.losses > 0 ? 1 : 0) << c.what;
        EXPECT_EQ(hud->lost.size(), std::size_t(c.losses)) << c.what;
        EXPECT_EQ(controller.ended(), c.losses > 0) << c.what;
        // Clears away the whole scene, so the next row starts with a fresh player and an empty HUD
        // record.
        world.destroy(controller.gameObject().transform().root().gameObject());
        run(0.1);
    }
}

}  // namespace
}  // namespace quarn::game
