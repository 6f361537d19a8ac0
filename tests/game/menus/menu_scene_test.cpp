// The real menu scene, loaded after the start-up scene as the game does it.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/menus/fade_in_out.h"
#include "game/menus/ui_popup.h"
#include "engine/ui/ui_system.h"
#include "game/menus/game_mode_manager.h"
#include "game/menus/level_btn_controller.h"
#include "game/menus/level_selection.h"
#include "game/menus/ui_drawer.h"
#include "game/menus/ui_manager.h"
#include "game/menus/ui_screen.h"
#include "game/menus/profile_manager.h"
#include "game/store/weapon_store_manager.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <set>

namespace quarn::game {
namespace {

// Runs the start-up scene and then the menu scene in a world with silent audio and its own
// preference folder. Each test gets a fresh fixture, so what one test changes in the world does
// not reach the next.
class MenuScene : public ::testing::Test {
protected:
    // The static configuration is cleared first, so nothing from an earlier test carries over. The
    // services must be in place before scene 0 loads, and scene 0 gets a frame before scene 1
    // replaces it. The ten frames at the end let the menu settle before a test looks at it. A
    // failed load is recorded by EXPECT_TRUE but does not stop the constructor, as gtest's ASSERT
    // macros cannot be used in one.
    MenuScene() {
        GameConfiguration::instance.reset();
        world.addService<UiSystem>(world);
        world.addService<AudioClips>(world.log());
        world.addService<AudioDevice>(world, AudioOutput::None);
        world.addService<PreferenceStore>(folder.path(), world.log());
        auto& scenes = world.addService<SceneManager>(world, std::string(QUARN_SOURCE_DIR) + "/content/scenes/build_list.json");
        EXPECT_TRUE(scenes.loadScene(0));
        world.frame(1.0 / 60);
        EXPECT_TRUE(scenes.loadScene(1));
        for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);
    }
    // Drops the static reference before the world member is destroyed.
    ~MenuScene() override { GameConfiguration::instance.reset(); }

    // A missing object records a failure and yields a default rectangle, so the caller can go on
    // to check its other paths. An object without a screen rectangle yields the same default, with
    // no failure of its own.
    UiRect rectOf(const std::string& path) {
        const GameObject* object = world.find(path);
        EXPECT_NE(object, nullptr) << path;
        const auto rect = object ? world.service<UiSystem>()->screenRect(*object) : std::nullopt;
        return rect.value_or(UiRect{});
    }
    // Returns a reference, so it has no way to report absence but to throw; gtest turns the
    // exception into a failure of the running test.
    template <class T>
    T& componentAt(const std::string& path) {
        GameObject* object = world.find(path);
        T* component = object ? object->getComponent<T>() : nullptr;
        if (!component) throw std::runtime_error("no such component at " + path);
        return *component;
    }

    // Destruction runs in reverse order: the scope ends first, then the world goes, and the folder
    // last, after the preference store that was given its path.
    quarn::testing::TempFolder folder;
    World world;
    CurrentWorldScope scope{world};
};

// Edges count as inside: a control spanning 10 to 50 fits a row spanning 10 to 50.
bool inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
           inner.max().y <= outer.max().y;
}

// The comparisons are strict, so rectangles that only touch do not overlap: for spans 0 to 40 and
// 40 to 80, 40 < 40 is false.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST(MenuSceneFiles, TheCommittedSceneAndUiPrefabsAreWhatTheGeneratorWrites) {
    const std::string command = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/menu_scene.py --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Repeated pieces are prefab instances naming only what differs; a scene that writes them out in full
// again grows past this.
TEST(MenuSceneFiles, TheSceneFileStaysWithinEightyKilobytes) {
    const auto size = std::filesystem::file_size(std::string(QUARN_SOURCE_DIR) + "/content/scenes/menu.json");
    // The limit is 81,920 bytes, and a file of exactly that size still passes.
    EXPECT_LE(size, 80u * 1024u);
}

TEST_F(MenuScene, HasEveryPageAndTheDrawerReachesAllButTheLoadingPage) {
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name, "MenuRoot");
    // A set, so two buttons leading to the same screen count once.
    std::set<UIScreenType> inDrawer;
    for (const NavigationPair& pair : manager->drawer->ButtonToScreenList) {
        EXPECT_TRUE(pair.button) << screenTypeName(pair.screen);
        inDrawer.insert(pair.screen);
    }
    for (UIScreenType type : kScreenTypes) {
        EXPECT_TRUE(manager->screenRefs[type]) << screenTypeName(type);
        if (type != UIScreenType::LoadingScreen) {
            EXPECT_TRUE(inDrawer.count(type)) << screenTypeName(type);
        }
    }
    EXPECT_EQ(manager->activeScreen->screenID, UIScreenType::MainScreen);
    EXPECT_TRUE(manager->popup);
    EXPECT_TRUE(manager->fade);
    // The log also holds what was written while the fixture loaded both scenes, so a line
    // containing "missing" from either load fails here.
    for (const auto& line : world.log().lines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST_F(MenuScene, AFreshPlayerSeesTheFirstRunTopBar) {
    auto* xp = world.find("MenuRoot/TopBar/Xp/Fill")->getComponent<Image>();
    EXPECT_FLOAT_EQ(xp->fillAmount, 0.5f);
}

// The level count is held in three places: the mode manager's total, the story's record list and
// the buttons in the scene. Changing the campaign's length means changing all three, and the
// numbers here.
TEST_F(MenuScene, TheLevelListAndTheStoryRecordsCoverTheSameCampaign) {
    auto* modes = world.findObjectOfType<GameModeManager>();
    auto* story = world.findObjectOfType<LevelSelection>();
    ASSERT_TRUE(modes && story);
    EXPECT_EQ(modes->totalLevels, 10);
    EXPECT_EQ(story->level.size(), static_cast<std::size_t>(modes->totalLevels));
    EXPECT_EQ(world.findObjectsOfType<LevelBtnController>().size(), 10u);
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 1) << "the next level to play, on a fresh start";
}

TEST_F(MenuScene, SettingsControlsLieInsideTheirRowsAndTheRowsBelowTheTitle) {
    const std::string page = "MenuRoot/SettingScreen/";
    // Control paths are relative to their row. The slider's handle is listed apart from the slider
    // because it is a separate object with its own rectangle, which could stick out of the row
    // even when the slider does not.
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"Sound", {"Caption", "Toggle"}},
        {"Difficulty", {"Caption", "Easy", "Normal", "Hard"}},
        {"Quality", {"Caption", "Low", "Medium", "High"}},
        {"Sensitivity", {"Caption", "Slider", "Slider/Handle"}},
    };
    const UiRect title = rectOf(page + "Title");
    for (const auto& [row, controls] : rows) {
        const UiRect rowRect = rectOf(page + row);
        EXPECT_FALSE(overlap(title, rowRect)) << row;
        for (const char* control : controls)
            EXPECT_TRUE(inside(rectOf(page + row + "/" + control), rowRect)) << row << "/" << control;
    }
}

// Tries each tab as the chosen one. With 0 chosen, Combat stops being interactable and its Chosen
// child has alpha 1, while Record stays interactable with its mark at alpha 0. Both tabs must keep
// a white tint, so the disabled one is told apart by its mark alone.
TEST_F(MenuScene, TheChosenProfileTabIsMarkedNotDimmed) {
    const std::string tabs = "MenuRoot/ProfileScreen/Tabs/";
    for (int chosen : {0, 1}) {
        world.findObjectOfType<ProfileManager>()->ShowScreen(chosen);
        // Layout is run by hand because no frame passes between the switch and the checks.
        world.service<UiSystem>()->layout();
        for (int tab : {0, 1}) {
            const std::string name = tabs + (tab == 0 ? "Combat" : "Record");
            SCOPED_TRACE(name);
            EXPECT_EQ(componentAt<Button>(name).interactable, tab != chosen);
            EXPECT_EQ(componentAt<Image>(name).tint(), (Color{1, 1, 1, 1})) << "the tab itself keeps its colour";
            EXPECT_EQ(componentAt<Image>(name + "/Chosen").tint().a, tab == chosen ? 1.0f : 0.0f);
        }
    }
}

// The top bar's icons are compared with the sprites and colours the store holds, so changing one
// side alone fails.
TEST_F(MenuScene, EachCurrencyHasOneIconInTheTopBarAndTheStore) {
    const auto& store = *world.findObjectOfType<WeaponStoreManager>();
    const Image& cash = componentAt<Image>("MenuRoot/TopBar/Cash/Icon");
    const Image& gold = componentAt<Image>("MenuRoot/TopBar/Gold/Icon");
    EXPECT_EQ(cash.sprite, store.spr_Cash);
    EXPECT_EQ(cash.color, store.clr_Cash);
    EXPECT_EQ(gold.sprite, store.spr_Gold);
    EXPECT_EQ(gold.color, store.clr_Gold);
    // Without these two checks, the same icon used for both currencies would pass the comparisons
    // above.
    EXPECT_NE(store.spr_Cash, store.spr_Gold);
    EXPECT_NE(store.clr_Cash, store.clr_Gold);
    // Matching names prove only agreement; this makes sure the sprite they agree on exists.
    for (const Image* icon : {&cash, &gold})
        EXPECT_TRUE(world.service<UiSystem>()->sprites().contains(icon->sprite)) << icon->sprite;
}

}  // namespace
}  // namespace quarn::game
