/*
 * Builds a small world for HUD tests: a mission controller, the HUD prefab from the content folder
 * and an inactive loading screen, linked by object names in a scene text. The constructor adds the
 * services, loads the scene and keeps pointers to the main components, but runs no frame. Tests
 * then call the HUD, step time with run and read labels and visibility by path. The destructor
 * clears the static instances that would outlive the world.
 */
#pragma once
// The HUD prefab as the gameplay scene places it, over a fresh preference store, with the mission
// controller it reports losses to and the in-game loading screen it hands over to.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_paths.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/menus/loading_my.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace quarn::game::testing {

// How many levels the campaign has, as the level manager tells it.
struct CampaignOfLevels : Component, CampaignLevels {
    int count = 10;
    CampaignLevel* currentLevel() override { return nullptr; }
    int levelCount() const override { return count; }
};
// Registration must come before the fixture loads its scene, which names this type as text. Being
// inline, it runs once however many test files include the header.
inline const bool campaignOfLevelsRegistered = [] {
    reflectComponent<CampaignOfLevels>("CampaignOfLevels");
    return true;
}();

class HudFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    HudFixture() {
        // The HUD prefab is read from this folder, so the service has to exist before the scene
        // loads.
        world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        world.addService<PreferenceStore>(folder.path(), world.log());
        world.addService<AudioClips>(world.log());
        audio = &world.addService<AudioDevice>(world, AudioOutput::None);
        GameConfiguration::gameMode = GameMode::Campaign;
        std::string error;
        world.setActiveScene(world.createScene());
        // The loading screen starts inactive, so a test can tell a hand-over by its becoming
        // active.
        const bool loaded = loadSceneText(world, world.activeScene(), "hud_test.json", R"({"objects": [
            {"name": "LevelsManager", "active": false, "components": [{"type": "CampaignOfLevels"}]},
            {"name": "GameController", "components": [{"type": "GameController", "fields": {
                "inGameUiManager": "InGameUi", "levelsManager": "LevelsManager"}}]},
            {"prefab": "prefabs/hud/in_game_ui.json", "name": "InGameUi"},
            {"name": "LoadingCanvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "LoadingScreen", "active": false, "components": [{"type": "LoadingMy"}]}]}
        ]})", &error);
        EXPECT_TRUE(loaded) << error;
        // Both instances are set while the scene loads; no frame has run yet.
        hud = InGameUiManager::Instance.get();
        controller = GameController::Instance.get();
        campaign = object("LevelsManager")->getComponent<CampaignOfLevels>();
    }
    // Runs before the members are destroyed, while the world still exists. The mode goes back to
    // Campaign because some tests switch it.
    ~HudFixture() override {
        GameController::Instance.reset();
        InGameUiManager::Instance.reset();
        GameConfiguration::gameMode = GameMode::Campaign;
    }

    // Finds inactive objects too, such as LevelsManager; an unknown path gives null.
    GameObject* object(const std::string& path) const { return findInScene(world, world.activeScene(), path); }
    std::string textAt(const std::string& path) const {
        GameObject* o = object("InGameUi/" + path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        // The placeholder makes a failed comparison name the missing path instead of crashing.
        return t ? t->text : "<no text at " + path + ">";
    }
    // False for a missing object as well as a hidden one, so a mistyped path also reads as not
    // shown.
    bool shown(const std::string& path) const {
        GameObject* o = object("InGameUi/" + path);
        return o && o->activeInHierarchy();
    }
    // Presses a dialog button by its label, as a tap on it would.
    void press(const std::string& label) {
        for (const char* slot : {"Button1", "Button2", "Button3"}) {
            const std::string path = std::string("Popup/Dialog/Buttons/") + slot;
            if (shown(path) && textAt(path + "/Label") == label) {
                // Invokes the click directly, past touch input and a dialog's opening delay.
                object("InGameUi/" + path)->getComponent<Button>()->onClick.invoke();
                // The action may already have replaced the dialog, so the search must not go on to
                // the new buttons.
                return;
            }
        }
        ADD_FAILURE() << "no button \"" << label << "\" is shown";
    }
    // Visible labels in slot order, joined by commas, so one comparison covers which buttons show
    // and their order.
    std::string buttonLabels() const {
        std::string labels;
        for (const char* slot : {"Button1", "Button2", "Button3"}) {
            const std::string path = std::string("Popup/Dialog/Buttons/") + slot;
            if (shown(path)) labels += (labels.empty() ? "" : ",") + textAt(path + "/Label");
        }
        return labels;
    }
    LoadingMy* loadingScreen() const { return object("LoadingCanvas/LoadingScreen")->getComponent<LoadingMy>(); }
    float& timeScale() { return world.time().timeScale; }
    void run(double seconds) {
        // The seconds are real time; the world applies the time scale itself. A part frame counts
        // as a whole one, and the small margin keeps rounding in the sum from adding a frame:
        // run(2 * kFrame) is exactly two.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
    }

    // Declared before the world so that it is destroyed after it, since the preference store lives
    // on this path.
    quarn::testing::TempFolder folder;
    World world;
    CurrentWorldScope scope{world};
    AudioDevice* audio = nullptr;
    InGameUiManager* hud = nullptr;
    GameController* controller = nullptr;
    CampaignOfLevels* campaign = nullptr;
};

}  // namespace quarn::game::testing
