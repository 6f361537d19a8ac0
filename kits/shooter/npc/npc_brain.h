#pragma once
// A non-player character's brain: hears shots and steps, looks for its target through a view cone
// and a ray, patrols, chases on the navigation mesh, attacks through the attack component beside it,
// searches where it last saw the target, and dies. It thinks a few times a second, staggered with
// the other brains, and writes where to go, how to face and whether it aims into its fighter's
// command record every frame; its legs (AgentMovement) follow the record.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "kits/shooter/enemy_tuning.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/enemy_type.h"
#include "kits/shooter/npc/npc_state.h"
#include "kits/shooter/npc/sight.h"

#include <string>
#include <vector>

namespace quarn {
class Animator;
class NavMeshAgent;
}

namespace quarn::shooter {

class AgentMovement;
class FighterCommand;
class NpcAttacker;
class NpcManager;

class NpcBrain : public Component {
public:
    // Set in the scene; the world's enemy values, once the game sets them, replace the ranges.
    EnemyType enemyType = EnemyType::Soldier;
    float hearingRange = 20;
    float attackRange = 30;
    float sightRange = 60;
    float sightAngle = 120;      // the whole width of the view cone, in degrees
    float senseRange = 3;        // noticed from any side within this distance
    float eyeHeight = 1.6f;      // where its shots and sight rays start, above its feet
    float targetEyeHeight = 1.5f;  // how far above the last seen position a standing player's eyes are
    int searchLayers = static_cast<int>(kShotLayers);
    float thinkInterval = 0.25f;  // seconds between two thoughts
    float burstPauseMin = 0.8f;   // seconds between the bursts (or bites) of an attack
    float burstPauseMax = 2.0f;
    float searchTime = 6;         // how long it looks around where it lost the target
    float turnSpeed = 360;        // degrees per second while it faces what it attacks
    float bodyStayTime = 10;      // seconds a body lies before it goes
    bool fightsBots = false;      // in a match every bot is every other bot's enemy
    std::vector<Ref<Transform>> waypoints;

    // What it is doing now; its target is the player's body, the player's lean collider, or (with
    // fightsBots) another brain's object, in which case targetBrain names that brain.
    NpcState state = NpcState::Idle;
    Ref<Transform> target;
    Ref<NpcBrain> targetBrain;
    glm::vec3 lastVisibleTargetPosition{0};
    std::string npcName;

    // Sends it to a position, running or walking; it looks for targets on the way, and goes on
    // there after a fight.
    void GoTo(glm::vec3 position, bool run);
    // Where GoTo last sent it, while it has not got there.
    struct Order {
        bool given = false;
        glm::vec3 position{0};
        bool run = false;
    };
    const Order& order() const { return order_; }
    // Rises with every GoTo, so whoever acts on its orders sees a new one even to the same place.
    int ordersGiven() const { return ordersGiven_; }
    // At a wheel it neither thinks, hears nor walks, yet stays a fighter of the registry (counted,
    // aimed at, hurt and given orders); whoever drives for it acts on those orders.
    void setSeated(bool seated);
    bool seated() const { return seated_; }
    // It was hurt by someone at this position: it flinches and, unless already fighting, goes to look.
    void NoticeHurt(glm::vec3 attackerPosition);
    // Ends its thinking; the body tips over, lies for bodyStayTime seconds, then goes.
    void Die();
    bool dead() const { return state == NpcState::Dead; }
    glm::vec3 eyePosition() const;
    // Where it aims at and looks for a target: the player's feet, or another bot's chest.
    glm::vec3 aimPointOf(const Transform& candidate) const;
    NavMeshAgent* agent() const;
    AgentMovement* legs() const;
    // Takes its kind's ranges (a dog keeps its attack range: it bites from close by).
    void applyTuning(const EnemyStatsTable& rows);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Candidate {
        Transform* transform = nullptr;
        NpcBrain* brain = nullptr;
    };
    void think();
    Candidate chooseCandidate() const;
    void seeTarget(const Candidate& seen);
    void loseTarget();
    void hear(glm::vec3 where, float reach, Transform* source);
    void investigate(glm::vec3 where, bool run);
    bool engaged() const { return state == NpcState::Chase || state == NpcState::Attack; }
    void moveTo(glm::vec3 position, bool run);
    void stop(bool aiming);
    void patrol();
    void arriveWhereSearching();
    float turnTowardsTarget() const;
    bool arrived() const;
    SightSettings sight() const;
    Routine attackRoutine();
    Routine fallRoutine();
    Routine tipOver();
    void animate();

    Ref<Animator> animator_;
    Ref<FighterCommand> command_;
    NpcAttacker* attacker_ = nullptr;
    Ref<NpcManager> manager_;
    Subscription hearing_ = 0;
    double nextThink_ = 0;
    double searchUntil_ = 0;
    std::size_t waypoint_ = 0;
    Order order_;
    int ordersGiven_ = 0;
    bool seated_ = false;
};

}  // namespace quarn::shooter
