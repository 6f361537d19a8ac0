#pragma once
// A barrel, a fuel tank or a tank's hull: takes damage until its hit points are gone, then goes off
// once: radius damage and push in the name of whoever set it off, the explosion's sight and sound,
// a linked vehicle reported destroyed, and the detonation announced. Explosives in its radius may go
// off in turn.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"
#include "kits/shooter/enemy_tuning.h"
#include "kits/shooter/world/blast_blame.h"

#include <string>

namespace quarn::shooter {

class ExplosiveObject : public Component, public DamageReceiver {
public:
    float hitPoints = 100;  // the world's enemy values, once set, replace it when it is made
    // How many times the world's explosive hit points it takes: 1 for a barrel, more for an armoured
    // hull, so that one difficulty value scales both and a tank still outlasts the barrels by it.
    float toughness = 1;
    float radius = 8;
    float damage = 150;     // at the centre of the blast
    float force = 15;       // push at the centre
    std::string effect = "explosion";
    std::string sound = "explosion";
    Ref<GameObject> vehicle;  // a vehicle destroyed with it, if any

    void ApplyDamage(const DamageInfo& damage) override;
    void Detonate();
    bool exploded() const { return exploded_; }
    void applyTuning(const EnemyStatsTable& rows) {
        if (const auto& base = rows[EnemyType::Explosive].hitPoints) hitPoints = *base * toughness;
    }

    void awake() override;

private:
    bool exploded_ = false;
    BlastBlame blame_;
};

}  // namespace quarn::shooter
