/*
 * Supplies campaign tests with a world, its services and a small scene, and keeps what the mission
 * sends out. Constructing CampaignScene prepares the preferences, the log and the campaign mode;
 * buildScene then links the objects while the scene is inactive and wakes it in one step. After
 * that, enemy counts reach RecordingHud through HudCounts, button offers arrive as direct calls,
 * and completions counts finished missions.
 */
#pragma once
// The gameplay scene's campaign skeleton built in code: the mission controller, a level manager
// holding one level, and a HUD standing in for the one the HUD work will bring (it only records).
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/reflection.h"
#include "game/hud/hud_counts.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quarn::game::testing {

struct OneLevel : Component, CampaignLevels {
    Ref<LevelController> level;
    CampaignLevel* currentLevel() override { return level.get(); }
    int levelCount() const override { return 1; }
};

// Records what the tally and the objectives ask of the HUD.
struct RecordingHud : Component, MissionHud, ContextButton {
    std::string counter;  // the enemy counter's text
    bool offered = false;
    MpButtonType kind = MpButtonType::Pickup;
    std::function<void()> action;
    // Each offer and hide in order of arrival, with the type as its enum number; a hide that
    // changed nothing is listed too.
    std::vector<std::string> calls;
    // Its enemy counter follows the tally's announcements, as the HUD's does.
    void awake() override {
        following = HudCounts::of(world()).changed.subscribe(
            [this](const CounterValues& v) { updateEnemies(v.totalEnemies, v.remainingEnemies); });
    }
    // The subscribed callback holds this, so it must be removed before the component is gone.
    void onDestroy() override { HudCounts::of(world()).changed.unsubscribe(following); }
    Subscription following = 0;
    void updateEnemies(int totalEnemies, int remainingEnemies) override {
        // Remaining comes first: 17 left of 20 reads 17/20.
        counter = std::to_string(remainingEnemies) + "/" + std::to_string(totalEnemies);
    }
    void UpdateHealth(int) override {}
    void MissionComplete(const FightSummary&) override {}
    void GameOver(const FightSummary&) override {}
    void SwitchButton(MpButtonType type, std::function<void()> toPerform) override {
        offered = true, kind = type, action = std::move(toPerform);
        calls.push_back("offer " + std::to_string(static_cast<int>(type)));
    }
    void HideButton(MpButtonType type) override {
        // A hide counts only for the kind now on offer, so a late hide of an earlier kind cannot
        // take away the offer that replaced it.
        if (offered && type == kind) offered = false;
        calls.push_back("hide " + std::to_string(static_cast<int>(type)));
    }
    void press() {
        // The action outlives a hide, so offered has to be checked as well; pressing does not
        // withdraw the offer.
        if (offered && action) action();
    }
};

struct CampaignScene {
    CampaignScene() {
        world.addService<PreferenceStore>(folder_.path(), world.log());
        world.log().addSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        GameConfiguration::gameMode = GameMode::Campaign;
    }
    ~CampaignScene() {
        // Both instances are static and would outlast this world; they are cleared here, before
        // the members are destroyed.
        GameController::Instance.reset();
        LevelController::instance.reset();
    }

    // The level's root under the scene, with its controller, and the mission controller over them.
    LevelController& buildScene(bool withHud = true) {
        // Inactive until the end of this function, so that nothing wakes before the controller's
        // references are set.
        GameObject& scene = world.createObject("Gameplay", nullptr, false);
        levelRoot = &world.createObject("Level", &scene.transform());
        LevelController& level = levelRoot->addComponent<LevelController>();
        // Inactive in its own right, so activating the scene does not wake it along with the rest.
        GameObject& manager = world.createObject("LevelsManager", &scene.transform(), false);
        manager.addComponent<OneLevel>().level = &level;
        GameObject& holder = world.createObject("GameController", &scene.transform());
        auto& controller = holder.addComponent<GameController>();
        controller.levelsManager = &manager;
        if (withHud) {
            GameObject& ui = world.createObject("InGameUi", &scene.transform());
            hud = &ui.addComponent<RecordingHud>();
            controller.inGameUiManager = &ui;
        }
        controller.missionCompleteCalled.subscribe([this] { ++completions; });
        scene.setActive(true);
        return level;
    }
    static int stat(PlayerStat s) { return GameConfiguration::GetIntegerGameKeyValue(s); }
    // Counts whole lines equal to the given text, not lines that merely contain it.
    int logged(std::string_view line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    // The folder and the log lines are declared before the world and so destroyed after it: the
    // world's store uses the folder, and its log sink writes into the vector.
    quarn::testing::TempFolder folder_;
    std::vector<std::string> log;
    World world;
    CurrentWorldScope scope{world};
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    GameObject* levelRoot = nullptr;
    RecordingHud* hud = nullptr;
    int completions = 0;
};

// Registers the component types during static initialization; being inline, this happens once per
// program however many test files include the header.
inline const bool registeredStandIns = [] {
    reflectComponent<OneLevel>("OneLevel");
    reflectComponent<RecordingHud>("RecordingHud");
    return true;
}();

}  // namespace quarn::game::testing
