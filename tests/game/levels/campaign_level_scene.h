/*
 * Builds a world with the game's services, loads scene 2 with a campaign level chosen and
 * activates that level, leaving the caller pointers to its controller, manager and level. Any step
 * that fails throws, so a test never runs on a half-started level. The mode and level number are
 * static state, set before the load; afterwards the caller advances the game with world.frame.
 */
#pragma once
// The real gameplay scene with one campaign level chosen and brought to life, as the briefing's Ok
// brings it; the player cannot be killed, since the tests look at the level's own rules.
#include "app/game_services.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/mission/levels_manager.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/player/fps_player.h"
#include "tests/support/temp_folder.h"

#include <stdexcept>
#include <string>

namespace quarn::game::testing {

struct CampaignLevelScene {
    static constexpr double kFrame = 1.0 / 60;

    explicit CampaignLevelScene(int number, std::uint64_t seed = 5) : world(seed) {
        if (!app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr))
            throw std::runtime_error("no game services");
        GameConfiguration::gameMode = GameMode::Campaign;
        GameConfiguration::CurrentLevel(number);
        if (!world.service<SceneManager>()->loadScene(2)) throw std::runtime_error("no gameplay scene");
        world.frame(kFrame);
        controller = GameController::Instance.get();
        manager = world.findObjectOfType<LevelsManager>(true);
        if (!controller || !manager || !manager->level) throw std::runtime_error("level not started");
        level = manager->level.get();
        // Raised before the level is activated, so its enemies never face the ordinary total.
        if (auto* player = controller->fpsPlayer ? controller->fpsPlayer->getComponent<shooter::FPSPlayer>() : nullptr)
            player->maximumHitPoints = player->hitPoints = 1e7f;
        manager->ActiveLevel();
        world.frame(kFrame);
    }
    // This body runs before the members are destroyed, so both static references are dropped while
    // the world still exists.
    ~CampaignLevelScene() {
        GameController::Instance.reset();
        LevelController::instance.reset();
    }
    GameObject& root() const { return level->gameObject(); }

    // Declared first and so destroyed last, after the world whose services were given its path.
    quarn::testing::TempFolder data;
    World world;
    CurrentWorldScope scope{world};
    GameController* controller = nullptr;
    LevelsManager* manager = nullptr;
    LevelController* level = nullptr;
};

}  // namespace quarn::game::testing
