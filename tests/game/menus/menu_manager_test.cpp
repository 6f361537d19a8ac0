/*
 * Drives the menu's handlers one at a time and checks what they leave behind: dialog texts, log
 * lines, analytics, stored cash, the active page and the quit flag. The constructor registers the
 * settings before any test adds an object; a test then adds the ads manager if it needs one,
 * builds the menu, calls a handler and lets time pass with run before it reads the result.
 * Expectations placed directly after a press check effects that must be there at once. Answers go
 * through real taps on the dialog's buttons, so the dialog must have come in before it is pressed.
 */
#include "game/menus/ads_manager.h"
#include "game/menus/app_settings.h"
#include "game/menus/profile_manager.h"
#include "kits/ads/ad_services.h"
#include "kits/ads/local_ad_provider.h"
#include "tests/game/menus/menu_fixture.h"

namespace quarn::game::testing {
namespace {

class MenuManagerTest : public MenuFixture {
protected:
    MenuManagerTest() {
        AppSettings settings;
        // The rate question appends applicationId to this prefix, which gives the address ending
        // in id=com.quarn.test that the first test looks for.
        settings.storeDetailsPrefix = "https://store.example/details?id=";
        settings.applicationId = "com.quarn.test";
        settings.developerPage = "https://store.example/dev";
        settings.privacyPage = "https://quarn.example/privacy";
        // One second is the measure for the waits below: run(2) outlasts a video, while run(0.3)
        // stops in the middle of one.
        settings.localAds.videoSeconds = 1;
        world.addService<AppSettings>(settings);
    }
    // Called before the menu is built, in the tests that play an ad or read analytics. The short
    // run gives the new component time to start.
    void addAds() {
        world.createObject("AdsManager").addComponent<AdsManager>();
        run(0.2);
    }
    // The cast is unchecked, so it holds only while the mediation is the local provider. Tests
    // call this after addAds.
    ads::LocalAdProvider& provider() {
        return static_cast<ads::LocalAdProvider&>(*world.service<ads::AdServices>()->mediation);
    }
    // Returns the whole file, so a match shows that an event was sent at some point in the test,
    // not that the last step sent it.
    std::string analytics() { return folder.read("analytics.jsonl"); }
    // Buttons count from 1, so press(2) reads slots[1], and only 1 to 3 are valid. A failed ASSERT
    // here leaves press alone; the calling test carries on.
    void press(int buttonNumber) {
        const Ref<Button>* slots[] = {&popupComponent->button1, &popupComponent->button2, &popupComponent->button3};
        ASSERT_TRUE(tap((*slots[buttonNumber - 1])->gameObject()));
    }
};

TEST_F(MenuManagerTest, QuestionsAskWithTheirTextsAndYesOpensTheirAddress) {
    buildStandardMenu();
    struct Case {
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*ask)(MenuManager&);
        const char* title;
        const char* text;
        const char* opened;
    };
    const Case cases[] = {
        {[](MenuManager& m) { m.RateUs(); }, "Rate Us", "Would you like to give us your valuable feedback?",
         "Opening address https://store.example/details?id=com.quarn.test"},
        {[](MenuManager& m) { m.MoreGames(); }, "MoreGames", "Would you like to try more games from our store?",
         "Opening address https://store.example/dev"},
        {[](MenuManager& m) { m.PrivacyPolicy(); }, "Privacy Policy", "Would you like to read our privacy policy?",
         "Opening address https://quarn.example/privacy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.ask(*menu);
        run(0.5);
        EXPECT_EQ(text(popupComponent->title), c.title);
        EXPECT_EQ(text(popupComponent->description), c.text);
        EXPECT_EQ(text(popupComponent->button1Text), "Yes");
        EXPECT_EQ(text(popupComponent->button2Text), "No");
        press(1);
        // The log keeps the lines of earlier cases, but the three addresses differ, so one case
        // cannot pass on another's line.
        EXPECT_TRUE(world.log().contains(c.opened));
        EXPECT_FALSE(popupComponent->isVisible());
        // Lets the closed dialog finish leaving before the next question reuses it.
        run(1);
    }
}

TEST_F(MenuManagerTest, NoOnTheRateQuestionShowsAnInterstitialWhileNoElsewhereOnlyCloses) {
    addAds();
    buildStandardMenu();
    // Without a loaded interstitial the last expectation would fail for a reason unrelated to the
    // No button.
    ASSERT_TRUE(provider().isInterstitialReady());
    menu->MoreGames();
    run(0.5);
    press(2);
    EXPECT_FALSE(popupComponent->isVisible());
    EXPECT_EQ(provider().page(), ads::LocalAdProvider::Page::None);
    run(1);
    menu->RateUs();
    run(0.5);
    press(2);
    EXPECT_FALSE(popupComponent->isVisible());
    EXPECT_EQ(provider().page(), ads::LocalAdProvider::Page::Interstitial);
}

TEST_F(MenuManagerTest, ExitAsksAndYesEndsTheRunWithStatusZero) {
    addAds();
    buildStandardMenu();
    menu->Exit();
    run(0.5);
    EXPECT_EQ(text(popupComponent->title), "Exit");
    EXPECT_EQ(text(popupComponent->description), "Are you sure want to Exit?");
    EXPECT_NE(analytics().find("\"Exit_Screen\""), std::string::npos);
    // No comes first: it must leave the run going, and the same question must still work when
    // asked a second time.
    press(2);
    EXPECT_FALSE(world.quitRequested());
    run(1);
    menu->Exit();
    run(0.5);
    press(1);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.exitStatus(), 0);
}

// The pages are made by hand because the standard menu lacks some of them, such as the equipment
// page. They have to exist before finishMenu.
TEST_F(MenuManagerTest, PageHandlersChangePageAndSendTheirEvents) {
    addAds();
    beginMenu();
    mainPage = &page(UIScreenType::MainScreen, true);
    struct Case {
        void (*handler)(MenuManager&);
        UIScreenType page;
        // Null means that no event is checked for this page, not that none may be sent.
        const char* event;
    };
    const Case cases[] = {
        {[](MenuManager& m) { m.Profile(); }, UIScreenType::ProfileScreen, "Profile_Screen"},
        {[](MenuManager& m) { m.EquipmentScreen(); }, UIScreenType::EquipmentScreen, "Equipment_Screen"},
        {[](MenuManager& m) { m.Settings(); }, UIScreenType::SettingScreen, nullptr},
        {[](MenuManager& m) { m.GameTypeSelection(); }, UIScreenType::GameTypeSelection, nullptr},
        {[](MenuManager& m) { m.ModeSelection(); }, UIScreenType::ModeSelection, nullptr},
        {[](MenuManager& m) { m.NewGameSelection(); }, UIScreenType::LevelSelectionStory, nullptr},
    };
    for (const Case& c : cases) page(c.page, false);
    addPopup();
    finishMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(screenTypeName(c.page));
        c.handler(*menu);
        run(1);
        EXPECT_EQ(manager->activeScreen->screenID, c.page);
        if (c.event) {
            EXPECT_NE(analytics().find(c.event), std::string::npos);
        }
    }
}

TEST_F(MenuManagerTest, FreeCashAddsExactlyOneHundredForAWatchedVideoAndRefreshesTheTopBar) {
    addAds();
    buildStandardMenu();
    GameObject& bar = world.createObject("TopBar");
    auto& profile = bar.addComponent<ProfileManager>();
    GameObject& cash = world.createObject("Cash", &bar.transform());
    profile.txt_cash = &cash.addComponent<Text>();

    menu->FreeCash();
    run(2);
    // A fresh store holds 100, and one watched video adds 100.
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::Dollars), 200);
    // Nothing here calls UpdateTopBar, so the new text can only come from the reward itself.
    EXPECT_EQ(text(profile.txt_cash), "200");

    menu->FreeCash();
    run(0.3);
    // The video is 0.3 of its one second in, so this counts as skipped. The total must still be
    // 200 at the end.
    provider().skipVideo();
    run(2);
    // Zero under this key makes videos unavailable, the second way to earn nothing.
    store->setInt(ads::kRewardedVideoAvailableKey, 0);
    menu->FreeCash();
    run(2);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::Dollars), 200) << "skipped and unavailable give nothing";
}

// Calls the reward handler directly, without ads. The 5000 case shows that the value passed in
// does not set the payment.
TEST_F(MenuManagerTest, OnlyACompletedCashRewardPaysAndAlwaysOneHundred) {
    buildStandardMenu();
    struct Case {
        RewardVideoResults result;
        RewardType type;
        int value;
        int paid;
    };
    const Case cases[] = {
        {RewardVideoResults::Completed, RewardType::Cash, 100, 100},
        {RewardVideoResults::Completed, RewardType::Cash, 5000, 100},
        {RewardVideoResults::Skipped, RewardType::Cash, 100, 0},
        {RewardVideoResults::Failed, RewardType::Cash, 100, 0},
        {RewardVideoResults::Completed, RewardType::Gold, 100, 0},
    };
    for (const Case& c : cases) {
        // Payments add up over the table, so each case compares with the balance just before it.
        const int before = GameConfiguration::GetIntegerGameKeyValue(GameKey::Dollars);
        menu->RewardedVideoTest(c.result, c.type, c.value);
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::Dollars) - before, c.paid);
    }
}

TEST_F(MenuManagerTest, StartGameActivatesTheLoadingScreen) {
    beginMenu();
    mainPage = &page(UIScreenType::MainScreen, true);
    GameObject& loading = element("Loader", *root, {0, 0}, {1, 1});
    loading.setActive(false);
    menu->loadingScreen = &loading;
    finishMenu();
    menu->StartGame();
    // Checked without a run in between: the screen must be active as soon as StartGame returns.
    EXPECT_TRUE(loading.activeSelf());
}

}  // namespace
}  // namespace quarn::game::testing
