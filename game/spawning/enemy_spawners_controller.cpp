/*
 * Activates spawner objects in list order from a timed routine, first on start and again whenever
 * InitEnemies is called.
 */
#include "game/spawning/enemy_spawners_controller.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {
constexpr std::string_view kSequence = "WaitBeforeInstanitiateEnemy";

const bool registered = [] {
    reflectComponent<EnemySpawnersController>("EnemySpawnersController")
        .field("spawners", &EnemySpawnersController::spawners)
        .field("timeOffset", &EnemySpawnersController::timeOffset)
        .method("InitEnemies", &EnemySpawnersController::InitEnemies);
    return true;
}();
}  // namespace

void EnemySpawnersController::start() { InitEnemies(); }

// Restarting under a fixed name replaces a sequence still under way, so two don't run side by
// side.
void EnemySpawnersController::InitEnemies() { restartRoutine(kSequence, WaitBeforeInstanitiateEnemy()); }

Routine EnemySpawnersController::WaitBeforeInstanitiateEnemy() {
    // Indexed, not iterated: the list may be edited between activations.
    for (std::size_t i = 0; i < spawners.size(); ++i) {
        if (GameObject* spawner = spawners[i].get()) spawner->setActive(true);
        // An empty slot still takes its wait, keeping the rhythm. With three spawners and an
        // offset of 2, activations come at 0, 2 and 4 seconds.
        co_await waitSeconds(timeOffset);
    }
}

}  // namespace quarn::game
