/*
 * Exercises two parts of the in-game display: the one button whose picture and action change with
 * its kind, and the black fade that runs an action at full cover. SwitchButton sets the button up,
 * a click or PerformAction runs it, and HideButton removes it only for the matching kind.
 * StartFade darkens the screen, the action runs at the midpoint, and the screen clears again. Both
 * parts keep their action after use, so the tests count calls as well as looking at the result.
 */
#include "tests/game/hud/hud_fixture.h"

namespace quarn::game {
namespace {

using testing::HudFixture;
using ContextButtonTest = HudFixture;
using FaderTest = HudFixture;

GameObject& contextButton(InGameUiManager& hud) { return hud.mpButton->gameObject(); }

TEST_F(ContextButtonTest, ShowsTheKindsPictureAndRunsItsActionUntilThatKindIsHidden) {
    int pressed = 0;
    hud->SwitchButton(MpButtonType::Hostage, [&] { ++pressed; });
    EXPECT_TRUE(contextButton(*hud).activeSelf());
    EXPECT_EQ(contextButton(*hud).getComponent<Image>()->sprite, "person");
    hud->HideButton(MpButtonType::Pickup);
    EXPECT_TRUE(contextButton(*hud).activeSelf()) << "another kind leaves the button";
    hud->mpButton->onClick.invoke();
    hud->mpButton->onClick.invoke();
    EXPECT_EQ(pressed, 2) << "pressing does not hide the button";
    hud->HideButton(MpButtonType::Hostage);
    EXPECT_FALSE(contextButton(*hud).activeSelf());
    hud->PerformAction();
    EXPECT_EQ(pressed, 3) << "the action stays stored";
}

TEST_F(ContextButtonTest, AKindWithoutAPictureChangesNothing) {
    int pickups = 0;
    hud->SwitchButton(MpButtonType::Pickup, [&] { ++pickups; });
    // The picture list is cut down to Pickup alone, so BombPlant has no entry to find. Pickup was
    // switched in beforehand and must survive the refused switch with its picture, kind and action
    // intact.
    hud->buttons = {{MpButtonType::Pickup, "hand"}};
    hud->SwitchButton(MpButtonType::BombPlant, [] { ADD_FAILURE() << "the unknown kind's action ran"; });
    EXPECT_EQ(hud->currentButton, MpButtonType::Pickup);
    EXPECT_EQ(contextButton(*hud).getComponent<Image>()->sprite, "hand");
    hud->PerformAction();
    EXPECT_EQ(pickups, 1);
}

TEST_F(FaderTest, RunsItsActionOnceAtFullBlackAndEndsClearWithTouchesPassing) {
    // The alpha is noted at each run of the action, so one list proves both how often it ran and
    // how dark the screen was.
    std::vector<float> alphaWhenRun;
    hud->StartFade([&] { alphaWhenRun.push_back(hud->fadeAlpha()); });
    EXPECT_TRUE(hud->canvasGroup->blocksRaycasts);
    run(0.05);
    EXPECT_GT(hud->fadeAlpha(), 0.0f);
    // Time is stopped in the middle of the darkening, and the fade must still go all the way up
    // and back, so it cannot depend on scaled time.
    timeScale() = 0;
    const float paused = hud->fadeAlpha();
    run(0.1);
    EXPECT_GT(hud->fadeAlpha(), paused) << "a fade runs on while a screen stops time";
    run(4.0);
    EXPECT_EQ(alphaWhenRun, std::vector<float>{1.0f});
    EXPECT_EQ(hud->fadeAlpha(), 0.0f) << "no stopped screen is left dark";
    // Time is started again before the second fade, and so that the zero scale does not outlive
    // this test.
    timeScale() = 1;
    EXPECT_EQ(hud->fadeAlpha(), 0.0f);
    EXPECT_FALSE(hud->isFading);
    EXPECT_FALSE(hud->canvasGroup->blocksRaycasts);
    hud->StartFade();
    run(4.0);
    EXPECT_EQ(alphaWhenRun, (std::vector<float>{1.0f, 1.0f})) << "a plain fade runs the stored action again";
    EXPECT_FALSE(hud->canvasGroup->blocksRaycasts);
}

TEST_F(FaderTest, WithoutItsImageNothingFadesAndNoActionRuns) {
    // Both the image and its group are taken away, so StartFade has to give up before it marks a
    // fade as running or stores up work for later.
    hud->Fader = nullptr;
    hud->canvasGroup = nullptr;
    bool ran = false;
    hud->StartFade([&] { ran = true; });
    run(3.0);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(hud->isFading);
}

TEST_F(FaderTest, TheMidpointRunsTheActionAndFadesBack) {
    int runs = 0;
    hud->faderActionToPerform = [&] { ++runs; };
    // The midpoint is called directly, with no fade started, so it must mark the fade as running
    // itself and aim for clear for the way back to happen.
    hud->MidPointReached();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(hud->isFading);
    EXPECT_EQ(hud->targetAlpha, 0.0f);
}

}  // namespace
}  // namespace quarn::game
