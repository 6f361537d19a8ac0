#pragma once
// Runs a battle-royale match in the gameplay scene: switches the drop-in on, starts the fight where
// the diver lands, keeps the match clock, warns of and shrinks the safe zone on its schedule, sends
// the opponents to safe points inside each new zone, counts kills and wins the match at the last one.
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/mission/fight_roles.h"
#include "game/royale/zone.h"
#include "game/state/world_instance.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace quarn::shooter {
class NpcManager;
}

namespace quarn::game {

class EnemySpawnersController;

class BattleRoyaleManager : public Component, public RoyaleMatch {
public:
    static inline WorldInstance<BattleRoyaleManager> Instance;

    static constexpr std::string_view kShrinkWarning = "Safe zone shrink in 15 Seconds!!";
    static constexpr float kWarningLead = 15;        // match seconds between a zone's warning and its shrink
    static constexpr float kWarningShown = 2;        // what the warning asks of the ticker
    static constexpr float kSafePointsAt = 5;        // match seconds before the safe points are computed
    static constexpr float kShrinkStep = 0.3f;       // scale taken off the width and depth per step
    static constexpr double kShrinkStepWait = 0.06;  // real seconds between two steps
    static constexpr int kSafePointTries = 50;
    static constexpr int kSafePointRounds = 10;      // rounds of tries before the fallback point stands in
    static constexpr float kSafePointReach = 1;      // how far from a drawn point the mesh may be
    static constexpr std::string_view kForceShrinkButton = "Force Zone Shrink";

    Ref<EnemySpawnersController> Esc;
    Ref<GameObject> ParacuteController;
    Ref<GameObject> safeZoneObject;
    std::vector<Zone> zones;
    int currentZone = 0;
    glm::vec3 targetSize{1};
    bool ShrinkingArea = false;
    bool once = true;
    float Timer = 0;
    BattleRoyalStats BattleRoyaleStats;
    int totalEnemiesCount = 0;
    int enemiesKilled = 0;
    int killByPlayer = 0;
    Ref<shooter::NpcManager> npcManager;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    // The diver has landed: the fight starts where it stands, facing its heading.
    void StartGame(Transform& _transform);
    void EnemyKilled(Transform* enemy, bool isHeadShot, bool killedByPlayer) override;
    int playerKills() const override { return killByPlayer; }
    // The player's place among the match's fighters: the opponents still standing, plus one.
    int placement() const override { return totalEnemiesCount - enemiesKilled + 1; }
    int fighterCount() const override { return totalEnemiesCount + 1; }

    bool GetPointInSafeZone(glm::vec3& result, glm::vec3 _targetSize);
    bool CanShrink() const;
    void ShrinkSafeZone();
    void GetSafeZones();
    void UpdateTimer();

    // Whether the fight has started (the landing handed over); the drop comes before.
    bool matchStarted() const { return started_; }
    // Started and not yet over: the fight is on.
    bool matchLive() const;
    // Where the zone's centre meets the navigation mesh, or the centre itself when no mesh is near.
    glm::vec3 nearestMeshPointToZoneCentre() const;

private:
    Routine shrinkRoutine();
    // Opponent i's point in a zone: the one computed for it, else one drawn now.
    glm::vec3 safePointFor(int zoneIndex, int opponent);
    // A point for one opponent in one zone, never failing: a drawn one, else the mesh point nearest the centre.
    glm::vec3 boundedSafePoint(int zoneIndex, int opponent);
    void sendOpponentsTo(int zoneIndex);
    void showZoneOnMap();
    void showCounts();

    bool started_ = false;
};

}  // namespace quarn::game
