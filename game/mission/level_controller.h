#pragma once
// One campaign level's rules as set up in the scene, and its tally of kills and completed
// objectives: it asks the mission controller to end the fight once the level's goal is reached.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/mission/fight_roles.h"
#include "game/state/world_instance.h"

#include <string>

namespace quarn::game {

class LevelController : public Component, public CampaignLevel {
public:
    // The level of the current gameplay scene.
    static inline WorldInstance<LevelController> instance;

    bool UsingTime = false;
    float levelTime = 0;
    bool StelthMission = false;
    bool ObjectiveMission = false;  // the win needs the objectives as well as the kills
    int totalObjectives = 0;
    int totalEnemiesCount = 0;
    int ObjectiveCompleted = 0;
    std::string missionDetails;
    int enemiesKilled = 0;
    Ref<Transform> playerStartingPosition;

    void awake() override;
    void onApplicationQuit() override;

    void EnemyKilled(Transform* enemy, bool isHeadShot) override;
    void ObjectiveComplete() override;
    int totalEnemies() const override { return totalEnemiesCount; }
    int killCount() const override { return enemiesKilled; }
    void announceCounts() override;

private:
    bool killsAndObjectivesDone() const;
    void winOnKills();
};

}  // namespace quarn::game
