#pragma once
// The enemy values a game imposes on one world's fight, one row per kind of enemy: every soldier,
// dog, tank and explosive takes its kind's row when it is made, and the game hands the rows to those
// made before it set them. A value a row leaves empty, and every value until the game sets the
// rows, stays as the scene gave it. One per world, made on first use.
#include "engine/core/world.h"
#include "kits/shooter/npc/enemy_type.h"

#include <array>
#include <optional>

namespace quarn::shooter {

struct EnemyStats {
    std::optional<float> hitPoints;
    std::optional<float> attackRange;
    std::optional<float> hearingRange;
    std::optional<float> damage;  // a shot, a bite or a shell
};

class EnemyStatsTable {
public:
    EnemyStats& operator[](EnemyType type) { return rows_[static_cast<std::size_t>(type)]; }
    const EnemyStats& operator[](EnemyType type) const { return rows_[static_cast<std::size_t>(type)]; }

private:
    std::array<EnemyStats, enemyTypeCount> rows_{};
};

// Overwrites `field` with the row's value when the row gives one.
inline void takeStat(float& field, const std::optional<float>& value) {
    if (value) field = *value;
}

class EnemyTuning {
public:
    static EnemyTuning& of(World& world) {
        if (auto* existing = world.service<EnemyTuning>()) return *existing;
        return world.addService<EnemyTuning>();
    }
    // The world's rows, or nullptr while the game has set none.
    static const EnemyStatsTable* in(const World& world) {
        const auto* tuning = world.service<EnemyTuning>();
        return tuning && tuning->table ? &*tuning->table : nullptr;
    }

    std::optional<EnemyStatsTable> table;
};

}  // namespace quarn::shooter
