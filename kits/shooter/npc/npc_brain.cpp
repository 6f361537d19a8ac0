/*
 * Decides what a fighter does, as a state machine that runs at two rates. On each frame update()
 * clears the turn in the command record, thinks if its time has come, and turns towards the last
 * seen target while attacking. A thought picks one candidate and tests whether it is visible:
 * seeTarget() then chases or attacks, and otherwise loseTarget(), patrol() or
 * arriveWhereSearching() carries on. Noises, wounds and orders come in from outside and end in
 * investigate(), unless the brain is already fighting. Movement goes through moveTo() and stop(),
 * which write the record and leave the walking to the legs.
 */
#include "kits/shooter/npc/npc_brain.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/npc/agent_movement.h"
#include "kits/shooter/player/lean_collider.h"
#include "kits/shooter/npc/npc_attacker.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/npc/think_stagger.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/shooter_events.h"

#include <cmath>

namespace quarn::shooter {

namespace {

// Metres over the ground at which a goal counts as reached, for a walk in progress and for a
// stored order alike.
constexpr float kArrivalDistance = 0.8f;
constexpr double kReactionTime = 0.3;   // from seeing a target to the first shot
constexpr double kFallTime = 0.5;       // a body tipping over
constexpr float kBotChest = 0.75f;      // of a bot's eye height: where another bot aims at it
constexpr float kLeaningOut = 0.05f;    // sideways metres of a lean collider that make it worth a look

// The initialiser runs once as the program loads, so scenes can name these fields before any brain
// exists. The value itself is not used.
const bool registered = [] {
    reflectEnum<EnemyType>("EnemyType", {{"Soldier", EnemyType::Soldier}, {"Dog", EnemyType::Dog}});
    reflectEnum<NpcState>("NpcState", {{"Idle", NpcState::Idle},
                                       {"Patrol", NpcState::Patrol},
                                       {"Alert", NpcState::Alert},
                                       {"Chase", NpcState::Chase},
                                       {"Attack", NpcState::Attack},
                                       {"Search", NpcState::Search},
                                       {"Dead", NpcState::Dead}});
    reflectComponent<NpcBrain>("NpcBrain")
        .field("enemyType", &NpcBrain::enemyType)
        .field("hearingRange", &NpcBrain::hearingRange)
        .field("attackRange", &NpcBrain::attackRange)
        .field("sightRange", &NpcBrain::sightRange)
        .field("sightAngle", &NpcBrain::sightAngle)
        .field("senseRange", &NpcBrain::senseRange)
        .field("eyeHeight", &NpcBrain::eyeHeight)
        .field("targetEyeHeight", &NpcBrain::targetEyeHeight)
        .field("searchLayers", &NpcBrain::searchLayers)
        .field("thinkInterval", &NpcBrain::thinkInterval)
        .field("burstPauseMin", &NpcBrain::burstPauseMin)
        .field("burstPauseMax", &NpcBrain::burstPauseMax)
        .field("searchTime", &NpcBrain::searchTime)
        .field("turnSpeed", &NpcBrain::turnSpeed)
        .field("bodyStayTime", &NpcBrain::bodyStayTime)
        .field("fightsBots", &NpcBrain::fightsBots)
        .field("waypoints", &NpcBrain::waypoints)
        .field("state", &NpcBrain::state)
        .field("npcName", &NpcBrain::npcName);
    return true;
}();

// Leaves height out, so a goal point lying a little above or below the fighter's origin can still
// be reached.
float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A body without an FPSPlayer counts as alive and stays a possible target.
bool playerAlive(const Transform& body) {
    auto* player = body.gameObject().getComponent<FPSPlayer>();
    return !player || !player->dead();
}

// The player's lean collider when it sticks out sideways from the body (round a corner, say).
Transform* leaningOut(Transform& body, NpcManager* manager) {
    Transform* lean = manager ? manager->player().lean : findPlayerLean(body);
    // The sideways test reads the local position, which is an offset from the body only when the
    // body is the direct parent. A lean collider held elsewhere is returned untested.
    if (!lean || lean->parent() != &body) return lean;
    return std::abs(lean->localPosition().x) > kLeaningOut ? lean : nullptr;
}

}  // namespace

NavMeshAgent* NpcBrain::agent() const { return gameObject().getComponent<NavMeshAgent>(); }

AgentMovement* NpcBrain::legs() const { return gameObject().getComponent<AgentMovement>(); }

glm::vec3 NpcBrain::eyePosition() const { return transform().position() + glm::vec3(0, eyeHeight, 0); }

// The point is low for a player and at the chest for a bot: an eye height of 1.6 gives 1.2 m above
// its feet. think() adds targetEyeHeight back to a player's point, so with 1.5 a body at height 0
// is looked at 1.5 m up.
glm::vec3 NpcBrain::aimPointOf(const Transform& candidate) const {
    if (auto* bot = candidate.gameObject().getComponent<NpcBrain>())
        return candidate.position() + glm::vec3(0, bot->eyeHeight * kBotChest, 0);
    // Shots at a standing player are lifted to its eyes: below the lean collider, so they meet it.
    if (candidate.gameObject().getComponent<LeanCollider>())
        return candidate.position() - glm::vec3(0, targetEyeHeight, 0);
    return candidate.position();
}


SightSettings NpcBrain::sight() const {
    return {sightRange, sightAngle, senseRange, static_cast<LayerMask>(searchLayers)};
}

// The row is chosen by enemyType, so the kind must be set before awake() runs.
void NpcBrain::applyTuning(const EnemyStatsTable& rows) {
    takeStat(attackRange, rows[enemyType].attackRange);
    takeStat(hearingRange, rows[enemyType].hearingRange);
}

void NpcBrain::awake() {
    if (const EnemyStatsTable* rows = EnemyTuning::in(world())) applyTuning(*rows);
    // Looked up once, so the attack component has to be on the object before the brain awakes;
    // without one the brain goes through its attack but fires nothing.
    attacker_ = gameObject().getComponent<NpcAttacker>();
    animator_ = gameObject().getComponent<Animator>();
    command_ = gameObject().getComponent<FighterCommand>();
    if (!command_) command_ = &gameObject().addComponent<FighterCommand>();
    if (npcName.empty()) npcName = ShooterEvents::of(world()).nextName();
    // Waypoints turn an idle brain into a patrolling one; a state other than Idle set in the scene
    // is kept.
    if (state == NpcState::Idle && !waypoints.empty()) state = NpcState::Patrol;
}

void NpcBrain::start() {
    // Gives the first walking order without waiting for the first thought. patrol() steps on
    // before it walks, so three waypoints are visited as 1, 2, 0.
    if (state == NpcState::Patrol) patrol();
}

void NpcBrain::onEnable() {
    // A body switched on again must not hear or join the registry.
    if (dead()) return;
    // The callback holds a bare pointer to this brain, so the subscription is kept in hearing_ and
    // has to end before the brain goes.
    hearing_ = ShooterEvents::of(world()).noises.subscribe(
        [this](glm::vec3 where, float reach, Transform* source) { hear(where, reach, source); });
    manager_ = NpcManager::of(world());
    if (NpcManager* manager = manager_.get()) manager->add(*this);
    // The offset spreads the thoughts, and with them the sight rays, of brains that are enabled
    // together.
    nextThink_ = time().time + thinkInterval * ThinkStagger::of(world()).next(gameObject());
}

void NpcBrain::onDisable() {
    ShooterEvents::of(world()).noises.unsubscribe(hearing_);
    hearing_ = 0;
    if (NpcManager* manager = manager_.get()) manager->remove(*this);
}

void NpcBrain::update() {
    // Returns before the record is touched, so nothing here overwrites it while the fighter is
    // seated.
    if (dead() || seated_) return;
    // The turn is an amount for one frame and is added to below; left standing, it would be
    // applied again on the next frame.
    if (FighterCommand* record = command_.get()) record->lookX = 0;
    if (time().time >= nextThink_) think();
    if (FighterCommand* record = command_.get(); record && state == NpcState::Attack) record->lookX += turnTowardsTarget();
    animate();
}

// The model shows how fast it goes and whether it aims.
void NpcBrain::animate() {
    Animator* body = animator_.get();
    if (!body) return;
    const AgentMovement* walker = legs();
    body->setFloat("Speed", walker ? glm::length(walker->velocity()) : 0.0f);
    if (enemyType == EnemyType::Soldier) body->setBool("Aim", state == NpcState::Attack);
}

void NpcBrain::think() {
    const double now = time().time;
    // Counting on from the planned time keeps the stagger between brains. After a long frame the
    // later value, now, wins, so missed thoughts are not all made up.
    nextThink_ = std::max(nextThink_ + thinkInterval, now);
    if (const Candidate candidate = chooseCandidate(); candidate.transform) {
        const glm::vec3 eyes = candidate.brain ? candidate.brain->eyePosition()
                                               : aimPointOf(*candidate.transform) + glm::vec3(0, targetEyeHeight, 0);
        switch (look(world(), transform(), eyePosition(), *candidate.transform, eyes, sight())) {
            case SightResult::Seen: seeTarget(candidate); return;
            // No ray was left to decide with, so state and target stay as they are; going on below
            // would drop a target that may be in plain view.
            case SightResult::NoRayLeft: nextThink_ = now; return;  // look again next frame
            case SightResult::Blocked:
                // A player whose body is hidden may still show round a corner, so the lean
                // collider gets a look of its own. Bots have none.
                if (Transform* lean = candidate.brain ? nullptr : leaningOut(*candidate.transform, manager_.get()))
                    if (look(world(), transform(), eyePosition(), *lean, lean->position(), sight()) == SightResult::Seen) {
                        seeTarget({lean, nullptr});
                        return;
                    }
                break;
            default: break;
        }
    }
    // Reached when nobody was chosen or the one chosen was not seen. loseTarget() sets Search, so
    // the same thought may already go on to the arrival test below.
    if (target) loseTarget();
    if (state == NpcState::Patrol) patrol();
    else if ((state == NpcState::Alert || state == NpcState::Search) && arrived()) arriveWhereSearching();
}

NpcBrain::Candidate NpcBrain::chooseCandidate() const {
    // Keeps to the bot it is fighting until that bot dies or is lost, even if someone else comes
    // nearer.
    if (NpcBrain* bot = targetBrain.get(); bot && !bot->dead()) return {&bot->transform(), bot};
    const glm::vec3 here = transform().position();
    Candidate best;
    float bestDistance = sightRange;
    NpcManager* manager = manager_.get();
    Transform* body = manager ? manager->player().body : findPlayer(world()).body;
    // The player sets the distance that bots must beat: with the player at 20 m, a bot at 15 m is
    // chosen, and one at exactly 20 m is not.
    if (body && playerAlive(*body) && glm::distance(here, body->position()) <= bestDistance)
        best = {body, nullptr}, bestDistance = glm::distance(here, body->position());
    if (fightsBots && manager)
        for (NpcBrain* other : manager->brains())
            if (other != this && !other->dead())
                if (const float d = glm::distance(here, other->transform().position()); d < bestDistance)
                    best = {&other->transform(), other}, bestDistance = d;
    return best;
}

void NpcBrain::seeTarget(const Candidate& seen) {
    target = seen.transform;
    targetBrain = seen.brain;
    lastVisibleTargetPosition = aimPointOf(*seen.transform);
    if (glm::distance(transform().position(), lastVisibleTargetPosition) <= attackRange) {
        // Only the change into Attack stops the legs and starts the routine. Restarting it at each
        // sighting, every 0.25 s, would never let the 0.3 s reaction time run out.
        if (state != NpcState::Attack) {
            state = NpcState::Attack;
            stop(true);
            restartRoutine("attack", attackRoutine());
        }
        return;
    }
    if (state == NpcState::Attack) stopRoutine("attack");
    state = NpcState::Chase;
    // Ordered anew with each sighting, so the chase follows a moving target.
    moveTo(lastVisibleTargetPosition, true);
}

void NpcBrain::loseTarget() {
    target = nullptr;
    targetBrain = nullptr;
    stopRoutine("attack");
    state = NpcState::Search;
    // Zero means that the time for looking around has not begun; it starts on arrival, not here.
    searchUntil_ = 0;
    moveTo(lastVisibleTargetPosition, true);
}

void NpcBrain::hear(glm::vec3 where, float reach, Transform* source) {
    if (dead() || seated_ || engaged()) return;
    // Its own noises, and those of objects below it such as a carried weapon, must not send it
    // looking.
    if (source && (source == &transform() || source->isChildOf(transform()))) return;
    const float distance = glm::distance(transform().position(), where);
    // Both limits must hold: with a hearing range of 20, a noise 30 m away is missed even if it
    // reaches 50, and one that reaches 10 is missed from 15.
    if (distance > hearingRange || distance > reach) return;
    investigate(where, true);
}

void NpcBrain::NoticeHurt(glm::vec3 attackerPosition) {
    if (dead() || seated_) return;  // at a wheel, whoever drives decides what a hurt means
    if (Animator* body = animator_.get(); body && enemyType == EnemyType::Soldier) body->setTrigger("Hit");
    if (!engaged()) investigate(attackerPosition, true);
}

void NpcBrain::investigate(glm::vec3 where, bool run) {
    state = NpcState::Alert;
    searchUntil_ = 0;
    moveTo(where, run);
}

// The order is stored even during a fight or at a wheel. After a fight, arriveWhereSearching()
// takes it up again once the search is over.
void NpcBrain::GoTo(glm::vec3 position, bool run) {
    if (dead()) return;
    order_ = {true, position, run};
    ++ordersGiven_;
    if (!engaged() && !seated_) investigate(position, run);
}

void NpcBrain::setSeated(bool seated) {
    if (seated_ == seated) return;
    seated_ = seated;
    if (!seated) {
        // Thinks on the next update instead of waiting for a time planned before it sat down.
        nextThink_ = time().time;
        return;
    }
    stopRoutine("attack");
    target = nullptr;
    targetBrain = nullptr;
    state = NpcState::Idle;
    stop(false);
    // stop(false) leaves the aim as it was, so it is lowered here.
    if (FighterCommand* record = command_.get()) record->zoomHold = false;
}

// A point its legs would not head for leaves it going where it went, at the new pace.
void NpcBrain::moveTo(glm::vec3 position, bool run) {
    FighterCommand* record = command_.get();
    const AgentMovement* walker = legs();
    if (!record || !walker) return;
    record->sprintHold = run;
    record->zoomHold = false;
    if (!walker->canHeadFor(position)) return;
    record->moveToPoint = true;
    record->movePoint = position;
    // The raised number is what marks a new order, even to the point already in the record.
    ++record->moveOrder;
}

void NpcBrain::stop(bool aiming) {
    if (FighterCommand* record = command_.get()) {
        record->moveToPoint = false;
        if (aiming) record->zoomHold = true;
    }
}

bool NpcBrain::arrived() const {
    const FighterCommand* record = command_.get();
    // Standing still counts as having arrived, which lets a stopped brain pick its next waypoint
    // or start looking around.
    if (!record || !record->moveToPoint) return true;
    return flatDistance(transform().position(), record->movePoint) <= kArrivalDistance;
}

void NpcBrain::patrol() {
    if (waypoints.empty()) {
        state = NpcState::Idle;
        return;
    }
    state = NpcState::Patrol;
    if (!arrived()) return;
    waypoint_ = (waypoint_ + 1) % waypoints.size();
    if (Transform* next = waypoints[waypoint_].get()) moveTo(next->position(), false);
}

void NpcBrain::arriveWhereSearching() {
    const double now = time().time;
    // Set by the first thought after arrival; later thoughts find it set and let it run out.
    if (searchUntil_ == 0) searchUntil_ = now + searchTime;
    if (now < searchUntil_) {
        // Added once per thought: at 0.25 s that is 11.25 degrees, or about 45 degrees per second.
        if (FighterCommand* record = command_.get()) record->lookX += 45 * thinkInterval;  // looks around
        return;
    }
    // The search may have ended away from the ordered place, after a fight or a noise on the way.
    // Within 0.8 m of it the order counts as done.
    if (order_.given && flatDistance(transform().position(), order_.position) > kArrivalDistance) {
        investigate(order_.position, order_.run);  // back on the way it was sent
        return;
    }
    order_.given = false;
    stop(false);
    patrol();
}

// Degrees to turn this frame towards where it last saw its target, at most its turn speed allows.
float NpcBrain::turnTowardsTarget() const {
    const glm::vec3 to = lastVisibleTargetPosition - transform().position();
    const glm::vec3 ahead = transform().forward();
    if (glm::length(glm::vec2(to.x, to.z)) < 1e-3f) return 0;
    // The remainder picks the short way round: from a heading of 170 to one of -170 degrees the
    // difference is -340, which becomes 20. At 360 degrees per second and 60 frames per second, a
    // frame turns at most 6 of them.
    const float wanted = std::remainder(glm::degrees(std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)), 360.0f);
    const float step = turnSpeed * time().deltaTime;
    return glm::clamp(wanted, -step, step);
}

Routine NpcBrain::attackRoutine() {
    co_await waitSeconds(kReactionTime);
    // Checked again after each pause, as the fight may have ended meanwhile.
    while (state == NpcState::Attack && target) {
        if (attacker_) attacker_->Fire();
        if (Animator* body = animator_.get()) body->setTrigger(enemyType == EnemyType::Dog ? "Bite" : "Fire");
        co_await waitSeconds(world().random().range(burstPauseMin, burstPauseMax));
    }
}

void NpcBrain::Die() {
    if (dead()) return;
    // Set first, so that a noise, wound or order arriving from here on is ignored.
    state = NpcState::Dead;
    target = nullptr;
    targetBrain = nullptr;
    // Has to come before the fall starts, or it would stop that routine too.
    stopAllRoutines();
    ShooterEvents::of(world()).noises.unsubscribe(hearing_);
    hearing_ = 0;
    if (NpcManager* manager = manager_.get()) manager->remove(*this);
    if (AgentMovement* walker = legs()) walker->halt();
    // NpcAttacker is not a Component, so the cast crosses over to the component that implements
    // it; with no attacker it gives null.
    if (auto* attack = dynamic_cast<Component*>(attacker_)) attack->setEnabled(false);
    startRoutine(fallRoutine());
    setEnabled(false);  // whoever aims at it sees it gone; its fall runs on
}

// A model plays its own fall; a body without one tips over.
Routine NpcBrain::fallRoutine() {
    if (Animator* body = animator_.get()) {
        body->setFloat("Speed", 0);
        body->setBool("Dead", true);
    } else {
        co_await tipOver();
    }
    co_await waitSeconds(bodyStayTime);
    world().destroy(gameObject());
}

Routine NpcBrain::tipOver() {
    const glm::quat upright = transform().rotation();
    const glm::vec3 side = transform().right();
    for (double t = 0; t < kFallTime; t += time().deltaTime) {
        const float share = static_cast<float>(t / kFallTime);
        // Each step is worked out from the starting rotation, so errors do not add up: after 0.25
        // s the body leans 45 degrees.
        transform().setRotation(glm::angleAxis(glm::radians(90.0f * share), side) * upright);
        co_await nextFrame();
    }
    // The loop ends before a full share is applied, so the last step lays the body down at exactly
    // 90 degrees.
    transform().setRotation(glm::angleAxis(glm::radians(90.0f), side) * upright);
}

}  // namespace quarn::shooter
