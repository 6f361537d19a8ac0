#include "game/mission/levels_manager.h"

#include "engine/core/world.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"
#include "kits/minimap/map_grounds.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/smooth_look.h"

#include <fmt/format.h>

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<LevelsManager>("LevelsManager")
        .field("level", &LevelsManager::level)
        .field("levels", &LevelsManager::levels)
        .field("fpsPlayerTransform", &LevelsManager::fpsPlayerTransform)
        .field("SetCustomLevel", &LevelsManager::SetCustomLevel)
        .field("levelNumber", &LevelsManager::levelNumber)
        .method("ActiveLevel", &LevelsManager::ActiveLevel);
    return true;
}();

LauncherCrosshair* launcherOn(GameObject* root) { return root ? root->getComponent<LauncherCrosshair>() : nullptr; }

}  // namespace

// Runs as the mission controller switches this object on: the level is chosen and the fight starts.
void LevelsManager::awake() {
    for (const Ref<GameObject>& root : levels)
        if (GameObject* o = root.get()) o->setActive(false);
    if (SetCustomLevel) GameConfiguration::CurrentLevel(levelNumber);
    const int current = GameConfiguration::CurrentLevel();
    GameObject* root = current >= 1 && current <= levelCount() ? levels[current - 1].get() : nullptr;
    level = root ? root->getComponent<LevelController>() : nullptr;
    if (!level) {
        goHome(current);
        return;
    }
    if (level->totalEnemiesCount < 1) {
        refuseLevel(current, fmt::format("totalEnemiesCount is {}: expected at least one enemy to win on", level->totalEnemiesCount));
        return;
    }
    if (LauncherCrosshair* launcher = launcherOn(root)) launcher->setCrosshairShown(false);
    if (GameController* controller = GameController::Instance.get()) controller->StartGame();
}

// A scene whose levels do not include the current one cannot be played: say so and return to the menu.
void LevelsManager::goHome(int current) {
    world().log().error("campaign level {} is not in the gameplay scene: it has {}", current, playableLevels());
    if (auto* scenes = world().service<SceneManager>()) scenes->loadSceneAsync(kMenuScene);
}

// A level whose file asks for what cannot be played is a content fault: told once, then home.
void LevelsManager::refuseLevel(int current, const std::string& why) {
    level = nullptr;
    ContentErrors::of(world()).report(fmt::format("campaign level {}", current), fmt::format("campaign level {}: {}", current, why));
    if (auto* scenes = world().service<SceneManager>()) scenes->loadSceneAsync(kMenuScene);
}

// "3 levels (1 to 3)", "9 levels (1 to 4, 6 to 10)": the numbers whose entry has a level controller.
std::string LevelsManager::playableLevels() const {
    // Each pair is the first and last number of an unbroken run. With levels 1 to 4 and 6
    // playable, 2, 3 and 4 stretch the run that began at 1; 6 does not follow 4, so it opens the
    // run (6, 6).
    std::vector<std::pair<int, int>> runs;
    int count = 0;
    for (int n = 1; n <= levelCount(); ++n) {
        GameObject* root = levels[n - 1].get();
        if (!root || !root->getComponent<LevelController>()) continue;
        ++count;
        if (!runs.empty() && runs.back().second == n - 1) runs.back().second = n;
        else runs.emplace_back(n, n);
    }
    std::string numbers;
    for (const auto& [first, last] : runs)
        numbers += (numbers.empty() ? "" : ", ") +
                   (first == last ? std::to_string(first) : std::to_string(first) + " to " + std::to_string(last));
    return fmt::format("{} level{}{}", count, count == 1 ? "" : "s", numbers.empty() ? "" : " (" + numbers + ")");
}

// The player must be placed before the briefing is shown. Without a HUD showBriefing calls
// ActiveLevel at once, which frees the player; in the other order placePlayer would hold the
// player afterwards and nothing here would let go.
void LevelsManager::start() {
    LevelController* current = level.get();
    if (!current) return;
    placePlayer();
    showBriefing(*current);
}

void LevelsManager::placePlayer() {
    GameController* controller = GameController::Instance.get();
    GameObject* player = controller ? controller->fpsPlayer.get() : nullptr;
    if (!player) return;
    fpsPlayerTransform = &player->transform();
    if (Transform* startPoint = level->playerStartingPosition.get()) {
        const glm::vec3 feet = startPoint->position();
        if (auto* legs = player->getComponent<shooter::FPSMovement>()) legs->teleport(feet);
        else player->transform().setPosition(feet);
        // faceTowards takes a point, not a direction, so the start's forward is added to its
        // position: from (10, 0, 5) facing along z the player looks at (10, 0, 6).
        if (auto* look = player->getComponent<shooter::SmoothLook>()) look->faceTowards(feet + startPoint->forward());
    }
    holdPlayer(true);  // the level's ground comes with the level, when the briefing closes
}

// Works through fpsPlayerTransform, so it has no effect until placePlayer has found the player.
// Only the movement component is switched; looking around is left alone.
void LevelsManager::holdPlayer(bool held) {
    GameObject* player = fpsPlayerTransform ? &fpsPlayerTransform->gameObject() : nullptr;
    if (auto* legs = player ? player->getComponent<shooter::FPSMovement>() : nullptr) legs->setEnabled(!held);
}

void LevelsManager::ActiveLevel() {
    GameObject* root = levelRoot();
    if (!root) return;
    root->setActive(true);
    minimap::MapGrounds::of(world()).paint(*root);  // the level's ground is all there once it is active
    holdPlayer(false);
    if (LauncherCrosshair* launcher = launcherOn(root)) launcher->setCrosshairShown(true);
}

// Without a HUD there is no briefing to close, so the level comes to life at once.
void LevelsManager::showBriefing(LevelController& current) {
    InGameUiManager* hud = InGameUiManager::Instance.get();
    if (!hud) {
        ActiveLevel();
        return;
    }
    hud->SetTopbar(GameMode::Campaign, current.UsingTime, current.levelTime);
    // The close action keeps a plain pointer to this manager, which therefore has to outlive the
    // briefing.
    hud->showLevelStartDetails(current.missionDetails, GameConfiguration::CurrentLevel(), [this] { ActiveLevel(); });
    if (current.StelthMission) hud->JoyStickSetActive(false);
}

GameObject* LevelsManager::levelRoot() const {
    LevelController* current = level.get();
    return current ? &current->gameObject() : nullptr;
}

}  // namespace quarn::game
