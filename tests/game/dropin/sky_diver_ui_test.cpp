// The skydive display: its timer, the buttons across the stages, the steering choice, the keys.
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/game/dropin/drop_fixture.h"

namespace quarn::game::testing {
namespace {

TEST(SkydiveTimer, WholeMinutesAndSecondsTwoDigitsEach) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are dropped, not rounded: 9.6 gives 09, and 3599.9 stays at 59 : 59 instead of
    // turning into 60 : 00. A negative time reads as zero.
    for (const Case& c : {Case{75, "01 : 15"}, Case{9.6f, "00 : 09"}, Case{0, "00 : 00"}, Case{-3, "00 : 00"},
                          Case{20, "00 : 20"}, Case{3599.9f, "59 : 59"}})
        EXPECT_EQ(drop::formatTimer(c.seconds), c.text) << c.seconds;
}

TEST_F(DropFixture, AZeroTimerWritesNoughtAndHidesItsPanel) {
    load();
    frame();
    drop::SkyDiverUI& hud = *diver->uiController;
    // The panel is shown first, with 75 seconds, so that hiding it at zero is a real change and
    // not just how it was loaded.
    hud.ShowTimerText(75);
    EXPECT_TRUE(hud.TimerObject->activeSelf());
    hud.ShowTimerText(0);
    EXPECT_EQ(hud.timerText->text, "00 : 00");
    EXPECT_FALSE(hud.TimerObject->activeSelf());
}

bool shown(const Ref<GameObject>& o) { return o->activeSelf(); }

// The steering chosen on the plane shows only under the canopy, and goes at the landing.
TEST_F(DropFixture, TheButtonsFollowTheStagesAndTheChosenSteeringShowsOnlyUnderTheCanopy) {
    load();
    skipTheLobby();
    drop::SkyDiverUI& hud = *diver->uiController;
    const drop::UIElements& ui = hud.uiElements;
    EXPECT_TRUE(shown(ui.jumpButton));
    EXPECT_TRUE(shown(ui.ControlsButton));
    EXPECT_FALSE(shown(ui.parachuteButton));
    // Choosing on the plane only stores the choice: the chooser goes away, but control 2 stays
    // hidden until the canopy is open.
    hud.ChangeInputControls(2);
    EXPECT_FALSE(shown(ui.ControlsButton));
    EXPECT_FALSE(shown(ui.inputControls[2]));
    // The jump is clicked only once the plane has begun to travel.
    ASSERT_TRUE(runUntil([&] { return plane->distance() > 0; }, 2));
    hud.OnJumpButtonClick();
    EXPECT_FALSE(shown(ui.jumpButton));
    EXPECT_TRUE(shown(ui.parachuteButton));
    EXPECT_FALSE(shown(ui.inputControls[2]));
    hud.OnParachuteButtonClick();
    // The click alone does not finish the opening, so the steering is looked at a frame later.
    frame();
    EXPECT_FALSE(shown(ui.parachuteButton));
    EXPECT_TRUE(shown(ui.inputControls[2]));
    EXPECT_FALSE(shown(ui.inputControls[0]));
    EXPECT_TRUE(shown(ui.updownSlider));
    // The slider takes its range from the diver's own limits, so changing those limits changes
    // what the player can choose.
    EXPECT_EQ(ui.gravitySlider->minValue, diver->verticalSpeedMin);
    EXPECT_EQ(ui.gravitySlider->maxValue, diver->verticalSpeedMax);
    // Setting the slider writes verticalSpeed at once, with no frame between. The 7 comes back
    // unchanged, so it has to lie inside the diver's range.
    ui.gravitySlider->setValue(7);
    EXPECT_EQ(diver->verticalSpeed, 7);
    ASSERT_TRUE(runUntil([&] { return diver->currentState == drop::States::Ground; }, 60));
    EXPECT_FALSE(shown(ui.inputControls[2]));
    EXPECT_FALSE(shown(ui.updownSlider));
}

TEST_F(DropFixture, TheJumpKeyJumpsOnThePlaneAndOpensTheCanopyInFreeFall) {
    load(400);
    skipTheLobby();
    ASSERT_TRUE(runUntil([&] { return plane->distance() > 0; }, 2));
    // One full press: a frame with the key down, then a frame with it up. Without the release the
    // second call would be the same key still held, not a new press.
    const auto press = [&] {
        input->injectKey("Space", true);
        frame();
        input->injectKey("Space", false);
        frame();
    };
    press();
    EXPECT_EQ(diver->currentState, drop::States::FreeFall);
    // The two frames of this press also carry the diver through OpenParachute, so the stage is
    // already Parachute when it is checked.
    press();
    EXPECT_EQ(diver->currentState, drop::States::Parachute);
}

}  // namespace
}  // namespace quarn::game::testing
