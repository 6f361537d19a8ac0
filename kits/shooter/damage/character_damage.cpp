#include "kits/shooter/damage/character_damage.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/damage/body_push.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/shooter_events.h"

namespace quarn::shooter {

namespace {

const bool registered = [] {
    reflectComponent<CharacterDamage>("CharacterDamage")
        .field("enemyType", &CharacterDamage::enemyType)
        .field("hitPoints", &CharacterDamage::hitPoints);
    return true;
}();

std::string nameOf(const Transform* who) {
    if (!who) return {};
    // A brain on the object or a parent gives the name before the object's own name is used.
    if (auto* brain = who->gameObject().getComponentInParent<NpcBrain>())
        return brain->npcName;
    return who->gameObject().name;
}

}  // namespace

void CharacterDamage::applyTuning(const EnemyStatsTable& rows) { takeStat(hitPoints, rows[enemyType].hitPoints); }

void CharacterDamage::awake() {
    if (const EnemyStatsTable* rows = EnemyTuning::in(world())) applyTuning(*rows);
}

void CharacterDamage::ApplyDamage(const DamageInfo& hit) {
    if (dead_) {
        // A hit in the frame of the death, from the same hand, can still make it a head shot.
        const bool sameHand = hit.byPlayer == killingHit_.byPlayer && hit.dealer() == killingHit_.dealer();
        if (!announced_ && sameHand && hit.headShot) killingHit_.headShot = true;
        return;
    }
    hitPoints -= hit.amount;
    if (hit.byPlayer) ShooterEvents::of(world()).playerHit.invoke({&transform(), hit.headShot, hitPoints <= 0, hit.amount});
    auto* brain = gameObject().getComponent<NpcBrain>();
    if (hitPoints > 0) {
        if (brain) brain->NoticeHurt(hit.source());
        staggerFrom(hit);
        return;
    }
    dead_ = true;
    killingHit_ = hit;
    if (brain) brain->Die();
    if (hit.explosion()) throwFrom(hit);
}

// A body that physics moves has had its push from the hit already; one led by its feet is shoved.
void CharacterDamage::staggerFrom(const DamageInfo& hit) {
    if (hit.bodyForce <= 0 || (hit.hitBody && !hit.hitBody->isKinematic)) return;
    restartRoutine("push", stagger(*this, hit.direction, hit.bodyForce));
}

void CharacterDamage::throwFrom(const DamageInfo& blast) {
    if (blast.bodyForce <= 0) return;
    restartRoutine("push", thrown(*this, throwVelocity(transform().position() - blast.origin, blast.bodyForce)));
}

void CharacterDamage::lateUpdate() {
    if (dead_ && !announced_) announceDeath();
}

void CharacterDamage::announceDeath() {
    announced_ = true;
    DeathReport report;
    report.killedByPlayer = killingHit_.byPlayer;
    report.victim = &transform();
    report.headShot = killingHit_.headShot;
    // Only a fighter is credited: what went off by itself (a car that crashed, a barrel or a mine
    // that nobody set off) names no killer, and the report's means tells how the victim died.
    report.attackerName = killingHit_.attacker ? nameOf(killingHit_.attacker)
                          : killingHit_.byPlayer ? std::string("Player")
                                                 : std::string();
    report.victimName = nameOf(&transform());
    report.means = killingHit_.means;
    report.weapon = killingHit_.weapon;
    ShooterEvents::of(world()).deaths.invoke(report);
}

}  // namespace quarn::shooter
