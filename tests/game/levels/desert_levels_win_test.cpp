// Levels 2 to 4 played to the end on the real gameplay scene, with every enemy felled as soon as it
// is alive and every objective's action taken as soon as its volume is there: the spawners bring
// enough enemies, the objectives unlock one another, and the mission completes.
#include "app/game_services.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/mission/levels_manager.h"
#include "game/mission/objective_trigger.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/player/fps_player.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kLongestFight = 240;  // game seconds

struct Outcome {
    bool completed = false;
    double seconds = 0;
    int kills = 0, objectives = 0;
};

Outcome playThrough(int number) {
    quarn::testing::TempFolder data;
    World world{5};
    CurrentWorldScope scope{world};
    EXPECT_TRUE(app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
    GameConfiguration::gameMode = GameMode::Campaign;
    GameConfiguration::CurrentLevel(number);
    EXPECT_TRUE(world.service<SceneManager>()->loadScene(2));
    world.frame(kFrame);
    GameController* controller = GameController::Instance.get();
    auto* manager = world.findObjectOfType<LevelsManager>(true);
    if (!controller || !manager || !manager->level) return {};
    LevelController& level = *manager->level;
    Outcome outcome;
    controller->missionCompleteCalled.subscribe([&] { outcome.completed = true; });
    if (auto* player = controller->fpsPlayer ? controller->fpsPlayer->getComponent<shooter::FPSPlayer>() : nullptr)
        player->maximumHitPoints = player->hitPoints = 1e7f;  // the test is about the level's rules
    manager->ActiveLevel();  // as the briefing's Ok does

    GameObject& root = level.gameObject();
    for (double t = 0; t < kLongestFight && !outcome.completed; t += kFrame) {
        world.frame(kFrame);
        outcome.seconds = t;
        for (auto* enemy : root.getComponentsInChildren<shooter::CharacterDamage>())
            if (!enemy->dead()) enemy->ApplyDamage({.amount = 1e6f, .byPlayer = true});
        for (auto* site : root.getComponentsInChildren<ObjectiveTrigger>()) {
            auto* volume = site->gameObject().getComponent<BoxCollider>();
            if (!site->once && volume && volume->enabled()) site->Action();
        }
    }
    outcome.kills = level.enemiesKilled;
    outcome.objectives = level.ObjectiveCompleted;
    GameController::Instance.reset();
    LevelController::instance.reset();
    return outcome;
}

TEST(DesertLevels, EachCanBeWonByKillingWhatComesAndDoingItsObjectives) {
    struct Case {
        int level;
        int objectives;
    };
    for (const Case c : {Case{2, 0}, Case{3, 2}, Case{4, 2}}) {
        const Outcome outcome = playThrough(c.level);
        EXPECT_TRUE(outcome.completed) << "level " << c.level << ": " << outcome.kills << " kills, "
                                       << outcome.objectives << " objectives after " << outcome.seconds << " s";
        EXPECT_EQ(outcome.objectives, c.objectives) << "level " << c.level;
    }
}

}  // namespace
}  // namespace quarn::game
