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
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace quarn::game {
namespace {

class MenuScene : public ::testing::Test {
protected:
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
    ~MenuScene() override { GameConfiguration::instance.reset(); }

    quarn::testing::TempFolder folder;
    World world;
    CurrentWorldScope scope{world};
};

TEST_F(MenuScene, HasEveryPageAndTheDrawerReachesAllButTheLoadingPage) {
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name, "MenuRoot");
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
    for (const auto& line : world.log().lines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST_F(MenuScene, AFreshPlayerSeesTheFirstRunTopBar) {
    auto* xp = world.find("MenuRoot/TopBar/Xp/Fill")->getComponent<Image>();
    EXPECT_FLOAT_EQ(xp->fillAmount, 0.5f);
}

TEST_F(MenuScene, TheLevelListAndTheStoryRecordsCoverTheSameCampaign) {
    auto* modes = world.findObjectOfType<GameModeManager>();
    auto* story = world.findObjectOfType<LevelSelection>();
    ASSERT_TRUE(modes && story);
    EXPECT_EQ(modes->totalLevels, 10);
    EXPECT_EQ(story->level.size(), static_cast<std::size_t>(modes->totalLevels));
    EXPECT_EQ(world.findObjectsOfType<LevelBtnController>().size(), 10u);
    EXPECT_EQ(GameConfiguration::CurrentLevel(), 1) << "the next level to play, on a fresh start";
}

}  // namespace
}  // namespace quarn::game
