#pragma once
// A character's hit points. The hit that takes them to zero kills it at once (its brain stops); the
// death is announced once, at the end of that frame's updates, so every hit of the frame is in the
// report (a pellet in the head makes it a head shot) and later hits change nothing. A hit with force
// staggers it; a blast throws the body it kills.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"
#include "kits/shooter/enemy_tuning.h"
#include "kits/shooter/npc/enemy_type.h"

namespace quarn::shooter {

class CharacterDamage : public Component, public DamageReceiver {
public:
    EnemyType enemyType = EnemyType::Soldier;
    float hitPoints = 100;  // the world's enemy values, once set, replace it when it is made

    void ApplyDamage(const DamageInfo& damage) override;
    bool dead() const { return dead_; }
    void applyTuning(const EnemyStatsTable& rows);

    void awake() override;
    void lateUpdate() override;

private:
    void announceDeath();
    void staggerFrom(const DamageInfo& hit);
    void throwFrom(const DamageInfo& blast);

    bool dead_ = false;
    bool announced_ = false;
    DamageInfo killingHit_;
};

}  // namespace quarn::shooter
