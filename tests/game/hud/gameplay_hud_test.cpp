// The HUD as the gameplay scene places it: wired to the level's briefing, the player's weapons and
// the scene's own loading screen.
#include "app/game_services.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_paths.h"
#include "engine/ui/text.h"
#include "game/control/quarn_manager.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/menus/loading_my.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// Loads the real gameplay scene with the full set of game services, so these tests also cover the
// links stored in the scene content.
class GameplayHud : public ::testing::Test {
protected:
    GameplayHud() {
        // The mode is a static value that the scene reads, so it is set before loading.
        GameConfiguration::gameMode = GameMode::Campaign;
        EXPECT_TRUE(app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
        EXPECT_TRUE(world.service<SceneManager>()->loadScene(kGameplayScene));
        // Ten frames let the components start and the briefing open before a test looks at the
        // HUD.
        for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);
        // The checks above do not stop the constructor, so this can be null after a failed load;
        // each test asserts it first.
        hud = InGameUiManager::Instance.get();
    }
    // The static instance outlives the fixture, and this body runs before the world member is
    // destroyed, so no later test finds a HUD from a dead world.
    ~GameplayHud() override { InGameUiManager::Instance.reset(); }
    std::string textAt(const std::string& path) const {
        GameObject* o = findInScene(world, world.activeScene(), "InGameUi/" + path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool shown(const std::string& path) const {
        GameObject* o = findInScene(world, world.activeScene(), "InGameUi/" + path);
        return o && o->activeInHierarchy();
    }

    // Members are destroyed in reverse order: the scope ends first, then the world, and the folder
    // the services write to goes last.
    quarn::testing::TempFolder data;
    World world{3};
    CurrentWorldScope scope{world};
    InGameUiManager* hud = nullptr;
};

TEST_F(GameplayHud, TheFightOpensOnTheBriefingWithTheEquippedWeaponsShown) {
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->gameObject().activeInHierarchy());
    EXPECT_EQ(textAt("Popup/Banner/Text"), "Mission 1");
    EXPECT_EQ(textAt("Popup/Dialog/Title"), "Welcome");
    EXPECT_FALSE(textAt("Popup/Dialog/Description").empty());
    EXPECT_TRUE(shown("Weapons/Primary"));
    EXPECT_NE(hud->primaryWeapon, WeaponName::Unarmed);
    // Name and ammo are compared with the HUD's own fields, so a change of starting weapon in the
    // content does not break the test.
    EXPECT_EQ(textAt("Weapons/Primary/Name"), hud->primaryWeaponName);
    EXPECT_EQ(textAt("Weapons/Primary/Ammo"),
              std::to_string(hud->primaryWeaponRemaining) + " / " + std::to_string(hud->primaryWeaponTotal));
    ASSERT_NE(hud->loadingScreen.get(), nullptr);
    EXPECT_EQ(hud->loadingScreen->gameObject().name, "LoadingScreen");
}

TEST_F(GameplayHud, LeavingAVehicleKeepsThePlayersViewAndTheHudKeepsThePlayersBody) {
    ASSERT_NE(hud, nullptr);
    GameObject* view = findInScene(world, world.activeScene(), "PlayerRig/Main Camera");
    GameObject* body = findInScene(world, world.activeScene(), "PlayerRig/Player");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(body, nullptr);
    // The view must be on beforehand, or the last check would prove nothing about leaving the
    // vehicle.
    ASSERT_TRUE(view->activeInHierarchy());
    EXPECT_EQ(hud->player.get(), &body->transform()) << "traffic vehicles are handed the player's body";
    QuarnManager* bridge = QuarnManager::Instance.get();
    ASSERT_NE(bridge, nullptr);
    bridge->getOutOfCar();
    // 240 frames are 4 s, enough for the fade to reach black, run its action and clear again, so
    // the camera is checked after that action.
    for (int i = 0; i < 240; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(hud->fadeAlpha(), 0.0f) << "the fade ran to its end";
    EXPECT_TRUE(view->activeInHierarchy()) << "the player's camera is still on";
}

}  // namespace
}  // namespace quarn::game
