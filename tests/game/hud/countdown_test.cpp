/*
 * Checks the level countdown, from its text format to the loss it causes. SetTopbar stores the
 * time and shows it, closing the briefing starts the count, and frames in game time then lower
 * Timer. At zero the count switches itself off and the mission controller ends the fight, after
 * which the loss dialog follows.
 */
#include "game/hud/countdown_text.h"
#include "tests/game/hud/hud_fixture.h"

namespace quarn::game {
namespace {

using testing::HudFixture;

// Minutes are cut down while the leftover seconds are rounded, with no carry between them: 119.6 s
// gives 1 minute and 59.6 s, shown as 01:60. A half second rounds up, and negative time shows as
// zero.
TEST(CountdownText, WritesMinutesAndSecondsEachRoundedOnItsOwn) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {125.4f, "02:05"}, {59.6f, "00:60"}, {119.6f, "01:60"}, {30.5f, "00:31"}, {30.4f, "00:30"},
        {3600.0f, "60:00"}, {0.0f, "00:00"}, {-2.5f, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(countdownText(c.seconds), c.shown) << c.seconds;
}

using CountdownTest = HudFixture;

TEST_F(CountdownTest, ATimedLevelCountsDownFromItsBriefingInGameTimeAndRunsOutOnce) {
    hud->SetTopbar(GameMode::Campaign, true, 2.0f);
    EXPECT_TRUE(shown("TopBar/Timer"));
    EXPECT_FALSE(shown("TopBar/Kills"));
    EXPECT_EQ(textAt("TopBar/Timer/Value"), "00:02");
    int activations = 0;
    hud->showLevelStartDetails("Clear the yard", 1, [&] { ++activations; });
    run(1.0);
    EXPECT_FALSE(hud->UsingTime) << "the count waits for the briefing to close";
    press("Ok");
    EXPECT_EQ(activations, 1);
    EXPECT_FLOAT_EQ(hud->Timer, 2.0f);
    run(1.0);
    EXPECT_NEAR(hud->Timer, 1.0f, 0.02f);
    timeScale() = 0;
    run(5.0);
    EXPECT_NEAR(hud->Timer, 1.0f, 0.02f) << "a pause stops the count";
    EXPECT_FALSE(controller->ended());
    timeScale() = 1;
    // About 1.0 s is left here, so 1.1 s steps just past zero.
    run(1.1);
    EXPECT_FALSE(hud->UsingTime);
    EXPECT_TRUE(controller->ended());
    EXPECT_EQ(textAt("TopBar/Timer/Value"), "00:00");
    const float stoppedAt = hud->Timer;
    // Long enough for the controller's delayed loss screen to open as well.
    run(2.0);
    EXPECT_EQ(hud->Timer, stoppedAt) << "the count ends with its one time-over";
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "Better luck next time!");
}

TEST_F(CountdownTest, AnUntimedLevelNeverCounts) {
    hud->SetTopbar(GameMode::Campaign, false, 90.0f);
    hud->showLevelStartDetails("Clear the yard", 1, nullptr);
    press("Ok");
    run(1.0);
    EXPECT_FALSE(hud->UsingTime);
    EXPECT_FALSE(shown("TopBar/Timer"));
    EXPECT_FLOAT_EQ(hud->LevelTime, 90.0f);
}

TEST_F(CountdownTest, TheTopBarFollowsTheMode) {
    const auto pausePicture = [&] { return object("InGameUi/TopBar/PauseFrame/PauseButton")->getComponent<Image>()->sprite; };
    hud->SetTopbar(GameMode::BattleRoyale, false, 0);
    EXPECT_TRUE(shown("TopBar/Kills"));
    EXPECT_FALSE(shown("TopBar/Timer"));
    EXPECT_EQ(pausePicture(), hud->exitSprite);
    hud->SetTopbar(GameMode::Campaign, false, 0);
    EXPECT_FALSE(shown("TopBar/Kills"));
    EXPECT_EQ(pausePicture(), hud->pauseSprite);
}

}  // namespace
}  // namespace quarn::game
