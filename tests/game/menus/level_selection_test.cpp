/*
 * Covers the two pages on which a level is chosen: the campaign list, filled by GameModeManager,
 * and the story page, filled by LevelSelection. Each test builds its page on MenuFixture, with a
 * template button and an empty panel that the component under test fills with one button per
 * level. Progress is set through GameConfiguration before the menu is built, and the tests then
 * tap or call the components and read back the current level, overlays, dialog and active screen.
 * Templates, references and records must be in place before finishMenu() switches the root on.
 */
#include "game/menus/game_mode_manager.h"
#include "game/menus/level_btn_controller.h"
#include "game/menus/level_selection.h"
#include "game/menus/menu_grid.h"
#include "tests/game/menus/menu_fixture.h"

namespace quarn::game::testing {
namespace {

class LevelListTest : public MenuFixture {
protected:
    // The campaign level page with a button template and the mode manager that fills it.
    void buildLevelMenu(int totalLevels) {
        beginMenu();
        mainPage = &page(UIScreenType::MainScreen, true);
        levelPage = &page(UIScreenType::LevelSelectionClassic, false);
        // SetMode(2) ends on this page, so it must exist although no test looks inside it.
        page(UIScreenType::LoadingScreen, false);
        GameObject& panel = element("Levels", levelPage->gameObject(), {0, 0}, {1, 1});
        panel.addComponent<MenuGrid>();
        Button& item = button("LevelItem", levelPage->gameObject(), {0, 0});
        GameObject& lock = element("Lock", item.gameObject(), {0, 0}, {1, 1});
        lock.addComponent<Image>();
        GameObject& highlight = element("Selected", item.gameObject(), {0, 0}, {1, 1});
        auto& controller = item.gameObject().addComponent<LevelBtnController>();
        controller.locked = &lock;
        controller.selected = &highlight;
        // The first child is the label, because button() creates it before Lock and Selected are
        // added. Adding another child ahead of it would bind the wrong object.
        controller.levelNoText = item.gameObject().transform().children().front()->gameObject().getComponent<Text>();
        // The component and method are named by strings, so renaming either one is not caught by
        // the compiler and leaves the button without effect.
        item.onClick.calls.push_back({&item.gameObject(), "LevelBtnController", "OnClickLevel", {}});
        // Marked once its children and references are complete. The template itself must not be
        // counted: for 20 levels buttons() has to find 20 controllers, not 21.
        world.markTemplate(item.gameObject());
        modes = &levelPage->gameObject().addComponent<GameModeManager>();
        modes->levelItem = &item.gameObject();
        modes->levelPanel = &panel.transform();
        modes->totalLevels = totalLevels;
        addDim();
        addPopup();
        finishMenu();
    }
    std::vector<LevelBtnController*> buttons() {
        auto found = world.findObjectsOfType<LevelBtnController>();
        // Sorted by level number so that index i is level i + 1, whatever order the search gives.
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->levelNumber < b->levelNumber; });
        return found;
    }
    // "L" locked, "N" highlighted, "." open, per button in order.
    std::string states() {
        std::string out;
        // The lock is tested first, so a button with both overlays on reads as 'L'.
        for (auto* b : buttons()) out += b->locked->activeSelf() ? 'L' : b->selected->activeSelf() ? 'N' : '.';
        return out;
    }

    UIScreen* levelPage = nullptr;
    GameModeManager* modes = nullptr;
};

TEST_F(LevelListTest, TheModeManagerNumbersOneButtonPerLevelInOrder) {
    buildLevelMenu(20);
    const auto list = buttons();
    ASSERT_EQ(list.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(list[i]->levelNumber, i + 1);
        EXPECT_EQ(text(list[i]->levelNoText), std::to_string(i + 1));
    }
}

TEST_F(LevelListTest, ClearedLevelsAreOpenTheNextIsCurrentAndLaterOnesLocked) {
    // With 3 of 5 cleared, levels 1 to 3 are open, 4 is highlighted and 5 is locked. With all 5
    // cleared there is no next level, so nothing is highlighted and the current level is not
    // checked.
    for (auto [cleared, expected] : {std::pair{0, "NLLLL"}, std::pair{3, "...NL"}, std::pair{5, "....."}}) {
        SCOPED_TRACE(cleared);
        GameConfiguration::LevelsCleared(GameMode::Campaign, cleared);
        // From the second round on the previous menu has to go first, since buttons() searches the
        // whole world and would return its buttons too. The short run lets the destruction take
        // effect.
        if (root) world.destroy(*root), run(0.1);
        buildLevelMenu(5);
        EXPECT_EQ(states(), expected);
        if (cleared < 5) {
            EXPECT_EQ(GameConfiguration::CurrentLevel(), cleared + 1);
        }
    }
}

TEST_F(LevelListTest, PressingAnOpenLevelMakesItCurrentAndALockedOneTakesNoPress) {
    GameConfiguration::LevelsCleared(GameMode::Campaign, 3);
    buildLevelMenu(6);
    // Taps use hit testing, and this page was built transparent and without blocking touches, so
    // it has to be opened and given time to appear.
    manager->GoToScreen(UIScreenType::LevelSelectionClassic);
    run(1);
    auto list = buttons();
    EXPECT_TRUE(tap(list[1]->gameObject()));
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 2);
    EXPECT_EQ(states(), ".N..LL") << "the highlight moves even before the list was collected";
    run(2.5);
    // tap() is true as soon as the object has a rectangle. That the locked button ignored the
    // press shows only in the unchanged level and states.
    EXPECT_TRUE(tap(list[4]->gameObject()));
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 2) << "a locked level never becomes current";
    EXPECT_EQ(states(), ".N..LL");
    EXPECT_TRUE(tap(list[3]->gameObject()));
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 4);
    EXPECT_EQ(states(), "...NLL");
}

TEST_F(LevelListTest, BattleRoyaleOpensAfterFiveClearedLevelsOnly) {
    GameConfiguration::LevelsCleared(GameMode::Campaign, 4);
    buildLevelMenu(5);
    modes->SetMode(2);
    // The dialog is built at scale 0, so it needs this time to open before its button can be
    // tapped.
    run(0.5);
    EXPECT_EQ(text(popupComponent->title), "Locked");
    EXPECT_EQ(text(popupComponent->description), "Clear 5 levels of campaign mode to unlock battleroyale mode!");
    EXPECT_EQ(text(popupComponent->button1Text), "Ok");
    EXPECT_EQ(GameConfiguration::gameMode, GameMode::Campaign);
    ASSERT_TRUE(tap(popupComponent->button1->gameObject()));
    EXPECT_FALSE(popupComponent->isVisible());

    // Exactly 5 is enough: the 4 set above was refused, and the same call now changes the mode.
    GameConfiguration::LevelsCleared(GameMode::Campaign, 5);
    modes->SetMode(2);
    run(1);
    EXPECT_EQ(GameConfiguration::gameMode, GameMode::BattleRoyale);
    // Battle royale goes straight to the loading page, while campaign, below, leads to the level
    // list.
    EXPECT_EQ(manager->activeScreen->screenID, UIScreenType::LoadingScreen);

    modes->SetMode(1);
    run(1);
    EXPECT_EQ(GameConfiguration::gameMode, GameMode::Campaign);
    EXPECT_EQ(manager->activeScreen->screenID, UIScreenType::LevelSelectionClassic);
}

class StoryPageTest : public MenuFixture {};

TEST_F(StoryPageTest, RecordsBecomePictureButtonsAndASniperLevelIsRefused) {
    beginMenu();
    mainPage = &page(UIScreenType::MainScreen, true);
    UIScreen& story = page(UIScreenType::LevelSelectionStory, false);
    GameObject& loader = element("Loader", *root, {0, 0}, {1, 1});
    // The loader stands in for the fight: startGame() switches it on when a level may be played,
    // so its active state tells acceptance from refusal.
    loader.setActive(false);
    menu->loadingScreen = &loader;
    GameObject& panel = element("Pictures", story.gameObject(), {0, 0}, {1, 1});
    Button& picture = button("Picture", story.gameObject(), {0, 0});
    world.markTemplate(picture.gameObject());
    auto& selection = story.gameObject().addComponent<LevelSelection>();
    selection.levelButton = &picture.gameObject();
    selection.levelButtonsPanel = &panel.transform();
    selection.levelTitle = &element("Title", story.gameObject(), {0, 0}, {1, 1}).addComponent<Text>();
    selection.levelDiscription = &element("About", story.gameObject(), {0, 0}, {1, 1}).addComponent<Text>();
    // The flag that ends each record marks a level that needs the sniper gun. It is set for the
    // second one only, which makes that button unpressable and startGame() refuse.
    selection.level = {{"Ambush", "Hold the road.", "level_1", false}, {"Overwatch", "One shot.", "level_2", true}};
    addDim();
    addPopup();
    finishMenu();

    // The template hangs under the page and not under the panel, so the panel holds just the two
    // copies.
    ASSERT_EQ(panel.transform().children().size(), 2u);
    auto* second = panel.transform().children()[1]->gameObject().getComponent<Button>();
    EXPECT_FALSE(second->interactable);
    EXPECT_EQ(second->gameObject().getComponent<Image>()->sprite, "level_2");
    // The only child button() gives a picture is its label, so that object plays the overlay here.
    EXPECT_TRUE(second->gameObject().transform().children().front()->gameObject().activeSelf()) << "overlay shown";
    EXPECT_EQ(text(selection.levelTitle), "Ambush");
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 1);

    // The index counts from 0, so 1 is "Overwatch". It is called directly because the button for
    // this level takes no press.
    selection.SelectLevel(1);
    EXPECT_EQ(text(selection.levelDiscription), "One shot.");
    selection.startGame();
    run(0.5);
    EXPECT_EQ(text(popupComponent->title), "Sorry!");
    EXPECT_EQ(text(popupComponent->description),
              "You can not play this level. This Level Require Sniper Gun. Select Sniper gun from Gun Store! ");
    EXPECT_EQ(text(popupComponent->button1Text), "OK");
    EXPECT_FALSE(loader.activeSelf()) << "the fight does not load";

    selection.SelectLevel(0);
    selection.startGame();
    // No frame runs after startGame(), so the loader must be switched on within the call itself.
    EXPECT_TRUE(loader.activeSelf());
}

}  // namespace
}  // namespace quarn::game::testing
