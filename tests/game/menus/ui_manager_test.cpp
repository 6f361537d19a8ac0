/*
 * Drives a UI manager through menus built in code and checks what a player would meet: the page
 * shown, where the dialog and the drawer come to rest, and which buttons take a tap. A test takes
 * the ready menu from buildStandardMenu or assembles its own pages, buttons and links between
 * beginMenu and finishMenu. Page changes, dialogs and the drawer are animated, so a test asks for
 * a change, advances time with run and then reads the resting state. A check placed before run
 * looks at the first moment of the change instead.
 */
#include "engine/input/input.h"
#include "tests/game/menus/menu_fixture.h"

#include <functional>

namespace quarn::game::testing {
namespace {

class UIManagerTest : public MenuFixture {};

TEST_F(UIManagerTest, CreationCollectsPagesDrawerAndDialogAndTakesTheVisiblePage) {
    buildStandardMenu();
    // The table has an entry for each screen type whether or not the menu holds such a page. A
    // type without a page, like EquipmentScreen here, is an empty reference, so code that looks
    // one up has to test it before use.
    EXPECT_EQ(manager->screenRefs.size(), std::size(kScreenTypes));
    EXPECT_EQ(manager->screenRefs[UIScreenType::ProfileScreen].get(), profilePage);
    EXPECT_FALSE(manager->screenRefs[UIScreenType::EquipmentScreen]);
    EXPECT_EQ(manager->drawer.get(), drawerComponent);
    EXPECT_EQ(manager->popup.get(), popupComponent);
    EXPECT_EQ(manager->activeScreen.get(), mainPage);
    EXPECT_EQ(UIManager::Instance(), manager) << "found in the scene, not created";
}

TEST_F(UIManagerTest, GoingToAPageAndBackFadesBetweenThemAndEmptiesTheStack) {
    buildStandardMenu();
    manager->GoToScreen(UIScreenType::ProfileScreen);
    // The stack holds the page being left, not the one being opened, and it is filled by the call
    // itself before any frame of the fade has run.
    EXPECT_EQ(manager->historyStack, std::vector<UIScreenType>{UIScreenType::MainScreen});
    // Checked before time advances: if the old page went on blocking raycasts during its fade, a
    // quick second tap would still land on its buttons.
    EXPECT_FALSE(mainPage->canvasGroup->blocksRaycasts) << "the old page lets touches through at once";
    run(1);
    EXPECT_FLOAT_EQ(alphaOf(*mainPage), 0);
    EXPECT_FLOAT_EQ(alphaOf(*profilePage), 1);
    EXPECT_TRUE(profilePage->canvasGroup->blocksRaycasts);
    EXPECT_EQ(manager->activeScreen.get(), profilePage);

    // Going back takes MainScreen off the stack and does not push ProfileScreen in exchange, so
    // the stack ends empty.
    manager->GoBack();
    run(1);
    EXPECT_EQ(manager->activeScreen.get(), mainPage);
    EXPECT_FLOAT_EQ(alphaOf(*mainPage), 1);
    EXPECT_TRUE(manager->historyStack.empty());

    // With nothing left to return to, the page stays as it is and the shared popup opens with the
    // title Exit.
    manager->GoBack();
    EXPECT_EQ(manager->activeScreen.get(), mainPage) << "an empty stack asks to exit instead";
    EXPECT_EQ(text(popupComponent->title), "Exit");
}

TEST_F(UIManagerTest, GoingToTheShownPagePushesItOnlyOntoAnEmptyStack) {
    buildStandardMenu();
    // The main page is already shown. The first call finds an empty stack and pushes MainScreen;
    // the second finds that entry and leaves the stack at one.
    manager->GoToScreen(UIScreenType::MainScreen);
    run(1);
    EXPECT_EQ(manager->historyStack, std::vector<UIScreenType>{UIScreenType::MainScreen});
    manager->GoToScreen(UIScreenType::MainScreen);
    run(1);
    EXPECT_EQ(manager->historyStack, std::vector<UIScreenType>{UIScreenType::MainScreen});
    // A real change of page is pushed even though the stack already has an entry, so it grows from
    // one to two.
    manager->GoToScreen(UIScreenType::SettingScreen);
    run(1);
    EXPECT_EQ(manager->historyStack.size(), 2u);
}

TEST_F(UIManagerTest, AMissingPageIsLoggedAndChangesNothing) {
    buildStandardMenu();
    // The standard menu has no equipment page, so this meets the empty reference in the table: the
    // request ends in a log line and the active page stays.
    manager->ShowScreen(UIScreenType::EquipmentScreen);
    EXPECT_TRUE(world.log().contains("EquipmentScreen screen is missing from the UI Root"));
    EXPECT_EQ(manager->activeScreen.get(), mainPage);
}

TEST_F(UIManagerTest, PageButtonsNavigateAndTheBackButtonReturns) {
    beginMenu();
    mainPage = &page(UIScreenType::MainScreen, true);
    profilePage = &page(UIScreenType::ProfileScreen, false);
    Button& toProfile = button("ToProfile", mainPage->gameObject(), {0, 0});
    Button& back = button("Back", profilePage->gameObject(), {0, 0});
    // Each entry ties a button to the page it opens. The links are filled in before finishMenu, so
    // the pages have them by the time the menu is complete.
    mainPage->ButtonToScreenList.push_back({&toProfile, UIScreenType::ProfileScreen});
    profilePage->backButton = &back;
    finishMenu();
    // An assertion rather than an expectation, because the steps after it mean nothing unless this
    // tap lands.
    ASSERT_TRUE(tap(toProfile.gameObject()));
    run(1);
    EXPECT_EQ(manager->activeScreen.get(), profilePage);
    EXPECT_TRUE(tap(back.gameObject()));
    run(1);
    EXPECT_EQ(manager->activeScreen.get(), mainPage);
}

TEST_F(UIManagerTest, ADialogSlidingInFromTheTopStartsAboveTheCanvasAndHidesTheThirdButton) {
    buildStandardMenu();
    int yes = 0;
    manager->ShowPopup(PopupInEffects::Top, UIPopupType::TwoButtonPopup, "T", "D",
                       {{"Yes", [&] { ++yes; }}, {"No", [&] { manager->DismissPopup(); }}});
    auto* rect = popupComponent->gameObject().getComponent<RectTransform>();
    // The height is read from the canvas in the world, so the expected start position holds for
    // whatever size the fixture gives it.
    const float canvasHeight = world.findObjectOfType<Canvas>()->size().y;
    EXPECT_GT(canvasHeight, 0);
    // No frame has run yet, so this is the starting point: one whole canvas height above the
    // resting place at y 0.
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, canvasHeight));
    EXPECT_FALSE(popupComponent->button3->gameObject().activeSelf());
    EXPECT_EQ(text(popupComponent->button1Text), "Yes");
    EXPECT_EQ(text(popupComponent->button2Text), "No");
    run(0.5);
    EXPECT_NEAR(rect->anchoredPosition.y, 0, 1e-3) << "slid into place";
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha, 1) << "the background is dimmed";

    // The Yes action just counts and never dismisses, which is how the test tells an action that
    // ran from a dialog that closed.
    EXPECT_TRUE(tap(popupComponent->button1->gameObject()));
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(popupComponent->isVisible()) << "a dialog closes only through its actions";
    EXPECT_TRUE(tap(popupComponent->button2->gameObject()));
    run(1);
    EXPECT_FLOAT_EQ(popupComponent->transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha, 0);
    // Closing switches the buttons back on, including the third one that this dialog type had
    // hidden, so the next dialog does not inherit a hidden slot. The click events are invoked
    // directly because the closed dialog is scaled to nothing. The count staying at 1 shows that
    // the Yes action was dropped.
    for (auto* b : {&popupComponent->button1, &popupComponent->button2, &popupComponent->button3}) {
        EXPECT_TRUE((*b)->gameObject().activeSelf());
        (*b)->onClick.invoke();
    }
    EXPECT_EQ(yes, 1) << "after closing, the buttons carry no actions";
}

TEST_F(UIManagerTest, DialogTypesFillTheirButtonsAndTheLoneSlidingButtonActsWithoutTheClick) {
    // The clicks counted below need a sound manager, so it is added before the menu is built.
    addSoundManager();
    buildStandardMenu();
    // Here shown is how many of the three button slots are visible, and clicks is how many click
    // sounds are heard once the first button has been tapped.
    struct Case {
        UIPopupType type;
        bool slide;
        int shown;
        int clicks;
    };
    // A single button is silent when its dialog slid in and clicks when it did not; with two
    // buttons the slide makes no difference. The loading dialog has no buttons, so there is
    // nothing to tap.
    const Case cases[] = {
        {UIPopupType::OneButtonPopup, false, 1, 1}, {UIPopupType::OneButtonPopup, true, 1, 0},
        {UIPopupType::TwoButtonPopup, false, 2, 1}, {UIPopupType::TwoButtonPopup, true, 2, 1},
        {UIPopupType::ThreeButtonPopup, false, 3, 1}, {UIPopupType::LoadingPopup, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Packs the row into one number for the failure text: a type with the value 2 that slides
        // in would read 21.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.slide);
        int acted = 0;
        // Three actions are passed whatever the type, so the dialog type and not the length of the
        // list decides how many buttons appear.
        const PopupButtons buttons = {{"A", [&] { ++acted; }}, {"B", [&] { ++acted; }}, {"C", [&] { ++acted; }}};
        if (c.slide) manager->ShowPopup(PopupInEffects::Left, c.type, "Title", "Text", buttons);
        else manager->ShowPopup(c.type, "Title", "Text", buttons);
        run(0.5);
        EXPECT_EQ(text(popupComponent->title), "Title");
        EXPECT_EQ(text(popupComponent->description), "Text");
        EXPECT_EQ(popupComponent->buttons->activeSelf(), c.shown > 0);
        const Ref<Button>* slots[] = {&popupComponent->button1, &popupComponent->button2, &popupComponent->button3};
        // Visibility in the hierarchy is what counts: for the loading dialog the container is off,
        // which hides the slots whatever their own flags say. With shown at 2, slots 0 and 1 must
        // be visible and slot 2 hidden.
        for (int i = 0; i < 3; ++i) EXPECT_EQ((*slots[i])->gameObject().activeInHierarchy(), i < c.shown) << i;
        run(1);  // earlier clicks end
        if (c.shown > 0) {
            EXPECT_TRUE(tap(popupComponent->button1->gameObject()));
            EXPECT_EQ(acted, 1);
        }
        EXPECT_EQ(clicksPlaying(), c.clicks);
        // The second of run time lets the dialog finish closing before the next row opens the same
        // popup again.
        manager->DismissPopup();
        run(1);
    }
}

TEST_F(UIManagerTest, TheDrawerOpensByItsHeightAndItsButtonsCloseIt) {
    beginMenu();
    mainPage = &page(UIScreenType::MainScreen, true);
    settingsPage = &page(UIScreenType::SettingScreen, false);
    addDrawer();
    Button& toSettings = button("ToSettings", drawerComponent->gameObject(), {0, 0});
    drawerComponent->ButtonToScreenList.push_back({&toSettings, UIScreenType::SettingScreen});
    finishMenu();
    auto* rect = drawerComponent->drawerRect.get();

    manager->OpenDrawer();
    run(1);
    // Closed is y 0 and open is 300 units below it; OpenDrawer moves between the two, and dra is
    // true while the drawer is open.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -300);
    EXPECT_TRUE(manager->dra);
    EXPECT_TRUE(tap(toSettings.gameObject()));
    run(1);
    EXPECT_EQ(manager->activeScreen.get(), settingsPage);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
    EXPECT_FALSE(manager->dra);
    // The drawer was closed by its own button, not by a toggle. Had that left dra true, this call
    // would close an already closed drawer and the player would have to press twice.
    manager->OpenDrawer();
    run(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -300) << "one toggle opens the drawer again";
    manager->OpenDrawer();
    run(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
}

TEST_F(UIManagerTest, ReleasingPOrSChoosesTheSlotAndOpensTheWeaponStore) {
    auto& input = world.addService<Input>(world);
    beginMenu();
    mainPage = &page(UIScreenType::MainScreen, true);
    auto& store = page(UIScreenType::WeaponSelectionScreen, false);
    finishMenu();
    // S goes first and stores 1, so that P has to replace a stored value with 0. In the second
    // round the store is already the active page and the slot alone changes.
    for (auto [key, slot] : {std::pair{"S", 1}, std::pair{"P", 0}}) {
        input.injectKey(key, true);
        // Frames pass while the key is held, so the input sees it down before it sees it go up.
        run(0.1);
        input.injectKey(key, false);
        run(1);
        EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameKey::selectedWeaponType), slot) << key;
        EXPECT_EQ(manager->activeScreen.get(), &store) << key;
    }
}

// A dialog's buttons look ready (not greyed) only once it has come to rest, and a button that looks
// ready takes a tap at the place the last frame drew it, lifted a frame later, however soon after the
// opening the tap comes.
TEST_F(UIManagerTest, ADialogButtonThatLooksReadyTakesTheTap) {
    buildStandardMenu();
    // Both ways of opening go through the same steps below, since a scaling button changes size
    // under the finger and a sliding one changes place.
    const struct {
        const char* opening;
        std::function<void(PopupButtons)> open;
    } openings[] = {
        {"scaling in", [&](PopupButtons b) { manager->ShowPopup(UIPopupType::TwoButtonPopup, "Exit", "Sure?", b); }},
        {"sliding in", [&](PopupButtons b) {
             manager->ShowPopup(PopupInEffects::Top, UIPopupType::TwoButtonPopup, "Exit", "Sure?", b);
         }},
    };
    for (const auto& o : openings) {
        // The delays run from no frame at all, through the middle of the animation, to a full
        // second, when the dialog is at rest.
        for (double after : {0.0, 0.05, 0.1, 0.2, 1.0}) {
            int yes = 0;
            o.open({{"Yes", [&] { ++yes; }}, {"No", [&] { manager->DismissPopup(); }}});
            run(after);
            Button& button = *popupComponent->button1;
            // The place is taken now and kept for both touches, because a player aims at the
            // picture already drawn and not at where the button has moved since.
            const auto drawnAt = ui->screenRect(button.gameObject());
            ASSERT_TRUE(drawnAt);
            // Brings the layout up to date without advancing time, so that readiness is judged at
            // the same moment as the position.
            ui->layout();
            const bool looksReady = button.isInteractable();
            run(1.0 / 60);  // the finger lands a frame after the picture it aims at
            ui->pointer(0, TouchPhase::Began, drawnAt->center());
            run(1.0 / 60);
            ui->pointer(0, TouchPhase::Ended, drawnAt->center());
            // The rule binds in one direction: a button that looks ready must act, while nothing
            // is claimed for a greyed one. The check at one second keeps the test from passing
            // with a button that is never ready.
            if (looksReady) EXPECT_EQ(yes, 1) << o.opening << ", a tap " << after << " s after opening";
            if (after >= 1.0) EXPECT_TRUE(looksReady) << o.opening << ": at rest, the dialog is ready";
            manager->DismissPopup();
            // A layout pass alone, with no time passed, must be enough to make the button refuse
            // taps after the dismissal.
            ui->layout();
            EXPECT_FALSE(button.isInteractable()) << o.opening << ": a closing dialog takes no tap";
            run(1);
        }
    }
}

TEST_F(UIManagerTest, TheManagerLivesAndDiesWithItsScene) {
    buildStandardMenu();
    EXPECT_NE(root->scene(), kSurvivingScene);
    const Handle first = manager->handle();  // the address alone may be reused by the new one
    // The manager goes with its scene root. The short run lets the destruction finish, so Instance
    // finds no manager left and makes a new one on an object named UIManager.
    world.destroy(*root);
    run(0.1);
    UIManager* created = UIManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created->handle(), first);
    EXPECT_EQ(created->gameObject().name, "UIManager");
}

}  // namespace
}  // namespace quarn::game::testing
