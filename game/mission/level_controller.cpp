/*
 * Tallies kills and completed objectives and asks the GameController to complete the mission once
 * the level's goal is met. Each kill also raises the player's stats and sends new counts to the
 * HUD. The goal test can succeed again on later kills, so it relies on the controller ignoring
 * repeated end calls.
 */
#include "game/mission/level_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/hud/hud_counts.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<LevelController>("LevelController")
        .field("UsingTime", &LevelController::UsingTime)
        .field("levelTime", &LevelController::levelTime)
        .field("StelthMission", &LevelController::StelthMission)
        .field("ObjectiveMission", &LevelController::ObjectiveMission)
        .field("totalObjectives", &LevelController::totalObjectives)
        .field("totalEnemiesCount", &LevelController::totalEnemiesCount)
        .field("ObjectiveCompleted", &LevelController::ObjectiveCompleted)
        .field("missionDetails", &LevelController::missionDetails)
        .field("enemiesKilled", &LevelController::enemiesKilled)
        .field("playerStartingPosition", &LevelController::playerStartingPosition)
        .method("ObjectiveComplete", &LevelController::ObjectiveComplete);
    return true;
}();

void raise(PlayerStat stat) {
    GameConfiguration::SetIntegerGameKeyValue(stat, GameConfiguration::GetIntegerGameKeyValue(stat) + 1);
}

void completeMission() {
    if (GameController* controller = GameController::Instance.get()) controller->MissionComplete();
}


}  // namespace

void LevelController::awake() {
    // A level already registered in this world keeps its place unless its object is being
    // destroyed.
    LevelController* registered = instance.in(&world());
    if (!registered || registered->gameObject().destroying()) instance = this;  // the one of a scene being replaced is gone
}

// Leaving the application in the middle of a level counts as losing it; a fight that has already
// ended, its end screen showing, has been counted by its own ending.
void LevelController::onApplicationQuit() {
    // A level that is switched off is not being played, so quitting then costs nothing.
    if (!gameObject().activeInHierarchy()) return;
    if (GameController* controller = GameController::Instance.get(); controller && controller->ended()) return;
    raise(PlayerStat::Gameloss);
    raise(PlayerStat::Deaths);
}

// The tally goes up before the goal is tested, so the deciding kill counts itself.
void LevelController::EnemyKilled(Transform*, bool isHeadShot) {
    ++enemiesKilled;
    raise(PlayerStat::Kills);
    if (isHeadShot) raise(PlayerStat::HeadShots);
    if (ObjectiveMission) {
        if (killsAndObjectivesDone()) {
            completeMission();
            world().log().debug("Objcom");
        }
    } else if (enemiesKilled >= totalEnemiesCount) {
        winOnKills();
    }
    // Announced on every kill, winning or not, after the goal test.
    announceCounts();
}

// The HUD's enemy counter reads kills so far over kills needed.
void LevelController::announceCounts() { HudCounts::of(world()).announce({totalEnemiesCount, enemiesKilled}); }

void LevelController::winOnKills() {
    completeMission();
    if (auto* launcher = gameObject().getComponent<LauncherCrosshair>()) launcher->setCrosshairShown(false);
}

// The last objective wins only if the kills are already in; otherwise the last kill wins through
// EnemyKilled.
void LevelController::ObjectiveComplete() {
    ++ObjectiveCompleted;
    if (killsAndObjectivesDone()) completeMission();
}

// With 5 enemies and 2 objectives, 5 kills and 1 objective are not enough; a total of 0 is met
// from the start.
bool LevelController::killsAndObjectivesDone() const {
    return enemiesKilled >= totalEnemiesCount && ObjectiveCompleted >= totalObjectives;
}

}  // namespace quarn::game
