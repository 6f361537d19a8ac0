/*
 * Drives the HUD's counters and its popup (end screens, briefing, pause menu, exit question and
 * tickers) and reads back what the player would see. Most tests call the HUD directly, press a
 * button by its label and then check texts, the time scale and the loading screen; those about pay
 * and defeat also go through the controller, which decides the end and pays. All dialogs share one
 * popup with one banner, one shade and one row of buttons, so many checks look for something left
 * over from the dialog before. The time scale, game mode and current level are shared state too,
 * which is why loops over several cases set them again.
 */
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/menus/ads_manager.h"
#include "game/menus/app_settings.h"
#include "game/menus/menu_notice.h"
#include "tests/game/hud/hud_fixture.h"

#include <functional>

namespace quarn::game {
namespace {

using testing::HudFixture;
using PopupTest = HudFixture;

// The stored balance. Tests compare it with a value read beforehand, so they don't depend on the
// balance the fixture starts with.
int dollars() { return GameConfiguration::GetIntegerGameKeyValue(GameKey::Dollars); }

TEST_F(PopupTest, TheEndScreensShowTheRewardAndItsTotal) {
    const struct {
        bool won;
        // The values are kills, their cash, headshots, their cash, health and its cash. The total
        // adds the three cash values: 1200 + 150 + 40 = 1390. Negative health and health cash
        // count as zero, so the second case totals 500 + 50 = 550, the same as the third.
        FightSummary summary;
        const char* rows[7];
        const char* banner;
        const char* title;
        const char* buttons;
    } cases[] = {
        {true, {12, 1200, 3, 150, 80, 40}, {"12", "1200", "3", "150", "80", "40", "1390"}, "Congrats!!", "You Win",
         "Next,Replay,Home"},
        {false, {5, 500, 1, 50, -7, -3}, {"5", "500", "1", "50", "0", "0", "550"}, "Game Over",
         "Better luck next time!", "Replay,Home"},
        {false, {5, 500, 1, 50, 0, 0}, {"5", "500", "1", "50", "0", "0", "550"}, "Game Over", "Better luck next time!",
         "Replay,Home"},
    };
    // These paths are in the same order as the rows of each case, because the loop pairs them by
    // index.
    const char* rowPaths[] = {"Kills/Count", "Kills/Cash",  "HeadShots/Count", "HeadShots/Cash",
                              "Health/Count", "Health/Cash", "Total/Cash"};
    for (const auto& c : cases) {
        // The previous case's end screen left time stopped; starting from 1 makes the last check
        // prove that this screen stopped it.
        timeScale() = 1;
        if (c.won)
            hud->MissionComplete(c.summary);
        else
            hud->GameOver(c.summary);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(textAt(std::string("Popup/Dialog/RewardPanel/") + rowPaths[i]), c.rows[i]) << c.title << " " << i;
        EXPECT_EQ(textAt("Popup/Banner/Text"), c.banner);
        EXPECT_EQ(textAt("Popup/Dialog/Title"), c.title);
        EXPECT_EQ(buttonLabels(), c.buttons);
        EXPECT_TRUE(shown("Popup/Dialog/RewardPanel"));
        EXPECT_FALSE(shown("Popup/Dialog/Description"));
        EXPECT_FALSE(shown("Popup/Dialog/PausePanel"));
        EXPECT_EQ(timeScale(), 0.0f);
    }
}

// The controller pays when the fight is decided; the end screen, however often it shows, shows that.
TEST_F(PopupTest, TheShownTotalIsPaidOnceHoweverOftenTheEndIsReported) {
    const int before = dollars();
    // Three headshots earn 150, which is 50 each. Only the first report of the end counts, so the
    // loss and the second win that follow change neither the pay nor the title.
    for (int i = 0; i < 3; ++i) controller->AddHeadShot();
    controller->MissionComplete();
    controller->MissionOver();
    controller->MissionComplete();
    // The balance is checked before the summary delay has run, so the pay must not wait for the
    // screen to open.
    EXPECT_EQ(dollars(), before + 150);
    run(GameController::kSummaryDelay + 0.1);
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "You Win");
    EXPECT_EQ(textAt("Popup/Dialog/RewardPanel/Total/Cash"), "150");
    // These summaries would total 1390 and 550, so a screen that paid what it shows would move the
    // balance visibly.
    hud->MissionComplete(12, 1200, 3, 150, 80, 40);
    hud->GameOver(5, 500, 1, 50, -7, -3);
    EXPECT_EQ(dollars(), before + 150) << "the screen itself pays nothing";
}

TEST_F(PopupTest, NegativeHealthEndsTheFightWithOneLossScreenAndPaysItOnce) {
    hud->UpdateHealth(0);
    EXPECT_EQ(textAt("TopBar/Health/Value"), "0");
    EXPECT_FALSE(controller->ended()) << "no health left is not yet a loss";
    const int before = dollars();
    // The same negative value arrives on five frames in a row, as repeated damage would send it;
    // only the first may end the fight. The text and the bar both stop at zero instead of showing
    // -3.
    for (int i = 0; i < 5; ++i) {
        hud->UpdateHealth(-3);
        run(kFrame);
    }
    EXPECT_EQ(textAt("TopBar/Health/Value"), "0");
    EXPECT_EQ(hud->healthFiller->fillAmount, 0.0f);
    EXPECT_TRUE(controller->ended());
    run(GameController::kSummaryDelay + 0.1);
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "Better luck next time!");
    // The expected pay is read from the screen, so this holds the shown total and the paid amount
    // together whatever the reward is.
    EXPECT_EQ(dollars(), before + std::stoi(textAt("Popup/Dialog/RewardPanel/Total/Cash")));
}

TEST_F(PopupTest, HealthAndCountersShowTheirNumbers) {
    const struct {
        int health;
        const char* text;
        // The bar is health divided by 100 and stops at 1, so 57 gives 0.57 and 150 gives a full
        // bar, while the text still says 150.
        float fill;
    } cases[] = {{57, "57", 0.57f}, {100, "100", 1.0f}, {150, "150", 1.0f}, {0, "0", 0.0f}};
    for (const auto& c : cases) {
        hud->UpdateHealth(c.health);
        EXPECT_EQ(textAt("TopBar/Health/Value"), c.text);
        EXPECT_FLOAT_EQ(hud->healthFiller->fillAmount, c.fill);
    }
    // The total comes first in the call but last on the screen: (12, 5) reads "5/12". The overload
    // with one argument writes the kill counter instead.
    hud->updateEnemies(12, 5);
    EXPECT_EQ(textAt("TopBar/Enemies/Value"), "5/12");
    hud->updateEnemies(7);
    EXPECT_EQ(textAt("TopBar/Kills/Value"), "7");
}

TEST_F(PopupTest, TheCountersFollowTheTallysAnnouncementsAndNothingElse) {
    const struct {
        // The first two values are the total and the count in front of the slash. The third, the
        // kills, may be left out, and then the kill counter isn't touched.
        CounterValues announced;
        const char* enemies;
        const char* kills;
    } cases[] = {
        {{12, 0}, "0/12", "7"},      // the campaign's tally: no kill counter, the old one stays
        {{12, 3}, "3/12", "7"},
        {{20, 17, 2}, "17/20", "2"},  // the match's: opponents still alive, and the player's kills
    };
    // Gives the kill counter a known 7, so the two cases without kills can show that they leave it
    // alone.
    hud->updateEnemies(7);
    for (const auto& c : cases) {
        HudCounts::of(world).announce(c.announced);
        run(0.1);
        EXPECT_EQ(textAt("TopBar/Enemies/Value"), c.enemies);
        EXPECT_EQ(textAt("TopBar/Kills/Value"), c.kills);
    }
    // Differs from the last announced 17/20. Half a second of frames would let any regular refresh
    // write the old numbers back.
    hud->updateEnemies(5, 1);
    run(0.5);
    EXPECT_EQ(textAt("TopBar/Enemies/Value"), "1/5") << "nothing polls the tally behind the event's back";
}

TEST_F(PopupTest, TheBriefingsOkActivatesTheLevelOnceAndPauseWaitsForIt) {
    int activations = 0;
    // The callback is what starts the level; the briefing only holds it until Ok is pressed. Time
    // runs on meanwhile, unlike in the pause menu.
    hud->showLevelStartDetails("Take the yard", 3, [&] { ++activations; });
    EXPECT_EQ(textAt("Popup/Banner/Text"), "Mission 3");
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "Welcome");
    EXPECT_EQ(textAt("Popup/Dialog/Description"), "Take the yard");
    EXPECT_EQ(buttonLabels(), "Ok");
    EXPECT_EQ(timeScale(), 1.0f);
    // A pause asked for during the briefing is ignored. If it replaced the dialog, the Ok button
    // and the level's start would be lost with it.
    hud->PauseGame();
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "Welcome") << "the briefing stays until its level starts";
    press("Ok");
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(shown("Popup/Dialog"));
    hud->PauseGame();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "Pause");
    EXPECT_TRUE(shown("Popup/Dialog/PausePanel"));
    EXPECT_EQ(buttonLabels(), "Resume,Replay,Quit");
    // Resume may sit on a button that the briefing used for Ok. If the old callback were still
    // attached, the level would be activated a second time here.
    press("Resume");
    EXPECT_EQ(activations, 1) << "the new popup's buttons run only their own actions";
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("Popup/Dialog"));
    EXPECT_FALSE(shown("Popup/Banner"));
}

TEST_F(PopupTest, QuitThenNoGoesBackToTheFight) {
    hud->PauseGame();
    press("Quit");
    // The pause menu had stopped time; moving on to the exit question starts it again, so No has
    // only to close the dialog.
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "Sure!!");
    EXPECT_EQ(textAt("Popup/Dialog/Description"), "Sure!! you want to quit?");
    EXPECT_EQ(buttonLabels(), "No,Yes");
    press("No");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("Popup/Dialog"));
    EXPECT_FALSE(loadingScreen()->gameObject().activeSelf());
}

TEST_F(PopupTest, InBattleRoyaleTheTopBarButtonAsksToLeaveWithoutStoppingTime) {
    GameConfiguration::gameMode = GameMode::BattleRoyale;
    // In this mode the pause menu is skipped: the same button opens the exit question at once and
    // the time scale stays at 1.
    hud->PauseGame();
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "Sure!!");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(abortEventName(), "Abort_BattleRoyale");
}

TEST_F(PopupTest, LeavingButtonsHandOverToTheLoadingScreen) {
    const struct {
        bool won;
        const char* button;
        LoadingScreen to;
        // All cases start on level 4, and only Next after a win moves the stored level on, to 5.
        int levelAfter;
    } cases[] = {
        {true, "Next", LoadingScreen::GamePlay, 5}, {true, "Replay", LoadingScreen::GamePlay, 4},
        {true, "Home", LoadingScreen::MainMenu, 4}, {false, "Replay", LoadingScreen::GamePlay, 4},
        {false, "Home", LoadingScreen::MainMenu, 4},
    };
    for (const auto& c : cases) {
        GameConfiguration::CurrentLevel(4);
        loadingScreen()->gameObject().setActive(false);
        // Set to the opposite of the expected target, so the check can pass only if the button
        // itself chose the screen. The loading screen is hidden first for the same reason.
        loadingScreen()->toScreen = c.to == LoadingScreen::GamePlay ? LoadingScreen::MainMenu : LoadingScreen::GamePlay;
        if (c.won)
            hud->MissionComplete(1, 100, 0, 0, 50, 25);
        else
            hud->GameOver(1, 100, 0, 0, 50, 25);
        press(c.button);
        EXPECT_EQ(timeScale(), 1.0f) << c.button;
        EXPECT_TRUE(loadingScreen()->gameObject().activeSelf()) << c.button;
        EXPECT_EQ(loadingScreen()->toScreen, c.to) << c.button;
        EXPECT_EQ(GameConfiguration::CurrentLevel(), c.levelAfter) << c.button;
        EXPECT_FALSE(shown("Popup/Dialog")) << c.button;
    }
}

TEST_F(PopupTest, NextOnTheLastLevelGoesHomeWithTheCampaignsEnd) {
    // With ten levels and the tenth being current, there is nothing to move on to: the stored
    // level stays 10 and the player gets a notice in the main menu instead.
    campaign->count = 10;
    GameConfiguration::CurrentLevel(10);
    hud->MissionComplete(1, 100, 0, 0, 50, 25);
    press("Next");
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 10);
    EXPECT_EQ(loadingScreen()->toScreen, LoadingScreen::MainMenu);
    // Taking the notice also removes it from the world, which is why the second call finds none.
    const std::optional<MenuNotice> notice = takeMenuNotice(world);
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->title, "Campaign complete");
    EXPECT_FALSE(takeMenuNotice(world).has_value()) << "the menu shows it once";
}

TEST_F(PopupTest, NextAfterAMatchStartsAnotherMatchAndLeavesTheCampaignsLevel) {
    GameConfiguration::gameMode = GameMode::BattleRoyale;
    // A match isn't a campaign level, so Next must neither raise this number nor treat it as the
    // end of the campaign.
    GameConfiguration::CurrentLevel(10);
    hud->MissionComplete(1, 100, 0, 0, 50, 25);
    press("Next");
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 10);
    EXPECT_EQ(loadingScreen()->toScreen, LoadingScreen::GamePlay);
    EXPECT_FALSE(takeMenuNotice(world).has_value());
}

TEST_F(PopupTest, ReplayFromThePauseMenuRestartsTheFight) {
    hud->PauseGame();
    press("Replay");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(loadingScreen()->toScreen, LoadingScreen::GamePlay);
    EXPECT_TRUE(loadingScreen()->gameObject().activeSelf());
}

TEST_F(PopupTest, YesLogsTheAbortEventWithTheLevelAndGoesHome) {
    AppSettings settings;
    settings.adsAppKey = "appkey1";
    // The settings are registered before the ads object exists, and the short run lets that object
    // start before the abort event is logged.
    world.addService<AppSettings>(settings);
    GameObject& adsObject = world.createObject("AdsManager");
    adsObject.addComponent<AdsManager>();
    run(0.2);
    GameConfiguration::CurrentLevel(12);
    hud->PauseGame();
    press("Quit");
    press("Yes");
    EXPECT_NE(folder.read("analytics.jsonl").find("\"name\":\"Abort_Campaign_Mission_121\""), std::string::npos);
    EXPECT_EQ(loadingScreen()->toScreen, LoadingScreen::MainMenu);
    EXPECT_TRUE(loadingScreen()->gameObject().activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
    // Instance is static and outlives this test's world, so it is cleared for the tests that
    // follow.
    AdsManager::Instance.reset();
}

TEST_F(PopupTest, TickersLastThreeRealSecondsFromTheFirstAndLeaveADialogOpen) {
    hud->ShowTicker("Safe zone shrink in 15 Seconds!!", 2);
    // Time stands still from here, yet the ticker still runs out, so it must count real seconds
    // and not game time.
    timeScale() = 0;
    run(1.0);
    hud->ShowTicker("Second", 2);
    EXPECT_EQ(textAt("Popup/Banner/Text"), "Second");
    hud->showLevelStartDetails("Take the yard", 1, nullptr);
    // The first ticker is now 2.9 seconds old and the next run takes it to 3.1, past its three
    // seconds. The second, shown a second later, gets no time of its own: it would have lasted
    // until 4.0, but the banner is already gone.
    run(1.9);
    EXPECT_TRUE(shown("Popup/Banner"));
    run(0.2);
    EXPECT_FALSE(shown("Popup/Banner")) << "the first ticker's end hides the banner";
    EXPECT_TRUE(shown("Popup/Dialog")) << "but not the dialog";
    EXPECT_TRUE(shown("Popup/Dim")) << "nor the shade behind it";
    // Takes the clock to 4.6 seconds, past the point where the second ticker would have ended, to
    // show that nothing brings the banner back.
    run(1.5);
    EXPECT_FALSE(shown("Popup/Banner"));
}

TEST_F(PopupTest, EveryDialogDimsTheFightBehindItUntilItCloses) {
    EXPECT_FALSE(shown("Popup/Dim"));
    hud->showLevelStartDetails("Take the yard", 1, nullptr);
    EXPECT_TRUE(shown("Popup/Dim"));
    press("Ok");
    EXPECT_FALSE(shown("Popup/Dim"));
    hud->ShowTicker("Reinforcements", 2);
    EXPECT_FALSE(shown("Popup/Dim")) << "a ticker alone is no dialog";
    hud->PauseGame();
    EXPECT_TRUE(shown("Popup/Dim"));
    press("Quit");
    EXPECT_TRUE(shown("Popup/Dim")) << "the exit question follows the pause menu";
    press("No");
    EXPECT_FALSE(shown("Popup/Dim"));
}

// Behind a dialog that stops time the shade takes every touch; over a fight that runs on, only the
// dialog's own box does, so the player can still fire back while deciding.
TEST_F(PopupTest, TheShadeTakesTouchesOnlyBehindDialogsThatStopTime) {
    UiSystem& ui = world.addService<UiSystem>(world);
    // A point near the screen's corner, away from the dialog's box, where only the shade can take
    // the touch.
    const glm::vec2 besideTheBox{8, 8};
    const struct {
        const char* dialog;
        std::function<void()> open;
        bool blocks;
    } cases[] = {
        {"briefing", [&] { hud->showLevelStartDetails("Take the yard", 1, nullptr); }, false},
        {"pause menu", [&] { hud->PauseGame(); }, true},
        {"exit question after the pause menu", [&] { hud->PauseGame(); press("Quit"); }, false},
        {"battle royale's exit question", [&] {
             GameConfiguration::gameMode = GameMode::BattleRoyale;
             hud->PauseGame();
         }, false},
        {"loss screen", [&] {
             // The case before this one left the mode at battle royale, so the campaign is set
             // again; the order of the cases matters here.
             GameConfiguration::gameMode = GameMode::Campaign;
             hud->GameOver(1, 100, 0, 0, 50, 25);
         }, true},
    };
    for (const auto& c : cases) {
        c.open();
        // A dialog takes no touches while it opens, so it must finish first. This also works for
        // dialogs that stop time, so the opening runs on real time.
        run(0.5);
        ASSERT_TRUE(shown("Popup/Dim")) << c.dialog;
        EXPECT_EQ(ui.raycast(besideTheBox) == object("InGameUi/Popup/Dim"), c.blocks) << c.dialog;
        EXPECT_NE(ui.controlAt(ui.screenRect(*object("InGameUi/Popup/Dialog/Buttons/Button1"))->center()), nullptr)
            << "the dialog's own buttons take touches: " << c.dialog;
        hud->inGamePopup.dismisPopUp();
        // The pause menu and the loss screen stop time, and the next case has to start with it
        // running.
        timeScale() = 1;
    }
}

// A dialog takes no touch while it opens, and its buttons sit from its first frame where they stay, so
// a tap lands on the button drawn under the finger, never on one left where the previous dialog had it.
TEST_F(PopupTest, ATapOnAnOpeningDialogWaitsThenPressesTheButtonUnderTheFinger) {
    UiSystem& ui = world.addService<UiSystem>(world);
    const struct {
        bool fromPause;
        bool won;
        // Zero is the middle of a row of three. For the loss screen's two buttons, 106 pixels to
        // either side of the centre lands on Replay or Home.
        float offsetFromCentre;  // of the button row, in screen pixels
        const char* expected;
    } cases[] = {
        {false, true, 0, "Replay"},     // briefing (one button) then the win screen's middle button
        {true, false, -106, "Replay"},  // pause menu (three) then the loss screen's left button
        {true, false, 106, "Home"},
    };
    const auto tap = [&ui](glm::vec2 at) {
        ui.pointer(0, TouchPhase::Began, at);
        ui.pointer(0, TouchPhase::Ended, at);
    };
    for (const auto& c : cases) {
        if (c.fromPause)
            hud->PauseGame();
        else
            hud->showLevelStartDetails("Take the yard", 1, nullptr);
        run(0.5);
        // The first dialog is closed and the next opened with no frame between them, so button
        // positions left from the first would still be there if opening didn't lay the row out
        // anew.
        hud->inGamePopup.dismisPopUp();
        loadingScreen()->gameObject().setActive(false);
        if (c.won)
            hud->MissionComplete(1, 100, 0, 0, 50, 25);
        else
            hud->GameOver(1, 100, 0, 0, 50, 25);
        const auto row = ui.screenRect(*object("InGameUi/Popup/Dialog/Buttons"));
        ASSERT_TRUE(row);
        const glm::vec2 at = row->center() + glm::vec2(c.offsetFromCentre, 0);
        const auto buttonPlaces = [&] {
            std::vector<glm::vec2> places;
            // A slot without a screen rectangle is skipped, so the lists differ in length if a
            // button appears or disappears between the two readings.
            for (const char* slot : {"Button1", "Button2", "Button3"})
                if (auto rect = ui.screenRect(*object(std::string("InGameUi/Popup/Dialog/Buttons/") + slot)))
                    places.push_back(rect->min);
            return places;
        };
        // Read before any frame has run, so the layout must be done by the call that opens the
        // dialog.
        const std::vector<glm::vec2> firstFrame = buttonPlaces();
        tap(at);
        EXPECT_FALSE(loadingScreen()->gameObject().activeSelf()) << "the opening dialog took a tap: " << c.expected;
        run(0.3);
        EXPECT_EQ(buttonPlaces(), firstFrame) << "the buttons stay where the first frame drew them";
        Selectable* control = ui.controlAt(at);
        ASSERT_NE(control, nullptr) << c.expected;
        // The button's label is the Text on its first child.
        EXPECT_EQ(control->gameObject().transform().children().front()->gameObject().getComponent<Text>()->text,
                  c.expected);
        tap(at);
        EXPECT_TRUE(loadingScreen()->gameObject().activeSelf()) << c.expected;
        EXPECT_EQ(loadingScreen()->toScreen,
                  std::string(c.expected) == "Home" ? LoadingScreen::MainMenu : LoadingScreen::GamePlay);
    }
}

TEST_F(PopupTest, TheVolumeSliderOpensOnTheStoredVolumeAndStoresAndAppliesItsValue) {
    Slider* slider = object("InGameUi/Popup/Dialog/PausePanel/Volume/Slider")->getComponent<Slider>();
    GameConfiguration::SetFloatGameKeyValue(GameKey::Volume, 0.6f);
    // The sound is deliberately set apart from the stored 0.6. If placing the slider fired its
    // change event, the master volume would drop to 0.6 and the check below would fail.
    audio->setMasterVolume(1.0f);
    hud->PauseGame();
    EXPECT_FLOAT_EQ(slider->value, 0.6f);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f) << "opening the menu changes no sound";
    // Invokes the event that a drag would raise; the listener must both store the value and apply
    // it to the sound.
    slider->onValueChanged.invoke(0.3f);
    EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue(GameKey::Volume), 0.3f);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.3f);
}

}  // namespace
}  // namespace quarn::game
