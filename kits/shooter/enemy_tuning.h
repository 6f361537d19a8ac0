#pragma once
// The enemy values a game imposes on one world's fight: every soldier, dog, tank and explosive takes
// them when it is made, and the game hands them to those made before it set them. Until the game
// sets them, each keeps its scene's values. One per world, made on first use.
#include "engine/core/world.h"

#include <optional>

namespace quarn::shooter {

struct EnemyStats {
    float soldierHitPoints = 100;
    float soldierAttackRange = 30;
    float soldierHearingRange = 20;
    float soldierShotDamage = 5;   // read by the attack component beside a soldier's brain
    float dogHitPoints = 100;
    float dogHearingRange = 20;
    int dogBiteDamage = 10;        // read by the attack component beside a dog's brain
    float explosiveHitPoints = 100;
    float tankAttackRange = 30;
    int tankBulletDamage = 10;
};

class EnemyTuning {
public:
    static EnemyTuning& of(World& world) {
        if (auto* existing = world.service<EnemyTuning>()) return *existing;
        return world.addService<EnemyTuning>();
    }
    // The world's values, or nullptr while the game has set none.
    static const EnemyStats* in(const World& world) {
        const auto* tuning = world.service<EnemyTuning>();
        return tuning && tuning->stats ? &*tuning->stats : nullptr;
    }

    std::optional<EnemyStats> stats;
};

}  // namespace quarn::shooter
