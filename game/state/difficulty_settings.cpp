/*
 * Turns a difficulty level into stats for the enemies. setDifficulty picks a row, enemyStats
 * spreads its columns over the enemy types, and applyEnemyStats stores the result in the world's
 * EnemyTuning and pushes it to the components already there. start does this with the stored
 * level, and calling setDifficulty again retunes a running world.
 */
#include "game/state/difficulty_settings.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/mission/npc_attack.h"
#include "game/state/game_settings.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/world/explosive_object.h"
#include "kits/shooter/world/tank_turret.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

namespace quarn::game {

namespace {

using Row = DifficultySettings::difficulty;

// A field added to Row needs a line here to be registered by name and a place in enemyColumns to
// reach an enemy.
const bool registered = [] {
    reflectRecord<Row>("difficulty")
        .field("enemySoldierHealth", &Row::enemySoldierHealth)
        .field("enemySoldierAttackRange", &Row::enemySoldierAttackRange)
        .field("enemySoldierListenRange", &Row::enemySoldierListenRange)
        .field("enemySoldierDamage", &Row::enemySoldierDamage)
        .field("enemyDogHealth", &Row::enemyDogHealth)
        .field("enemyDogAttackRange", &Row::enemyDogAttackRange)
        .field("enemyDogListenRange", &Row::enemyDogListenRange)
        .field("enemyDogDamage", &Row::enemyDogDamage)
        .field("enemyTankHealth", &Row::enemyTankHealth)
        .field("enemyTankAttackRange", &Row::enemyTankAttackRange)
        .field("enemyTankDamage", &Row::enemyTankDamage);
    reflectComponent<DifficultySettings>("DifficultySettings")
        .field("gameDifficulty", &DifficultySettings::gameDifficulty)
        .field("currentDefficulty", &DifficultySettings::currentDefficulty)
        .method("setDifficulty", &DifficultySettings::setDifficulty);
    return true;
}();

// The columns of a row that feed each kind of enemy. A value no column feeds stays as the scene gave
// it (a dog bites from close by whatever the row's attack range). A new kind is one line here.
using Column = std::variant<std::monostate, float Row::*, int Row::*>;

// Empty braces for a column hold monostate, which read turns into no value.
struct EnemyColumns {
    shooter::EnemyType type;
    Column hitPoints, attackRange, hearingRange, damage;
};

// The tank health column feeds the Explosive type, while the Tank line leaves hit points unfed.
// Keep one line per type: a second would overwrite all four stats of the first, even with empty
// ones.
constexpr EnemyColumns enemyColumns[] = {
    {shooter::EnemyType::Soldier, &Row::enemySoldierHealth, &Row::enemySoldierAttackRange,
     &Row::enemySoldierListenRange, &Row::enemySoldierDamage},
    {shooter::EnemyType::Dog, &Row::enemyDogHealth, {}, &Row::enemyDogListenRange, &Row::enemyDogDamage},
    {shooter::EnemyType::Tank, {}, &Row::enemyTankAttackRange, {}, &Row::enemyTankDamage},
    {shooter::EnemyType::Explosive, &Row::enemyTankHealth, {}, {}, {}},
};

// An empty result marks an unfed column, which a zero could not do, since a row may hold zero as a
// real value. Whole-number columns come out as float.
std::optional<float> read(const Row& row, const Column& column) {
    return std::visit(
        [&row](auto member) -> std::optional<float> {
            // This has to be if constexpr: row.*member does not compile for monostate, so that
            // branch must be dropped.
            if constexpr (std::is_same_v<decltype(member), std::monostate>) return std::nullopt;
            else return static_cast<float>(row.*member);
        },
        column);
}

// T needs an applyTuning that accepts the table; another kind of tuned component also needs its
// own call in applyEnemyStats.
template <class T>
void tuneAll(World& world, const shooter::EnemyStatsTable& rows) {
    for (T* component : world.findObjectsOfType<T>(true)) component->applyTuning(rows);
}

}  // namespace

shooter::EnemyStatsTable Row::enemyStats() const {
    shooter::EnemyStatsTable rows;
    for (const EnemyColumns& kind : enemyColumns) {
        shooter::EnemyStats& stats = rows[kind.type];
        stats.hitPoints = read(*this, kind.hitPoints);
        stats.attackRange = read(*this, kind.attackRange);
        stats.hearingRange = read(*this, kind.hearingRange);
        stats.damage = read(*this, kind.damage);
    }
    return rows;
}

void applyEnemyStats(World& world, const shooter::EnemyStatsTable& rows) {
    // Those made from now on take the values when they wake; those made before are handed them here.
    shooter::EnemyTuning::of(world).table = rows;
    tuneAll<shooter::NpcBrain>(world, rows);
    tuneAll<shooter::CharacterDamage>(world, rows);
    tuneAll<NPCAttack>(world, rows);
    tuneAll<shooter::TankTurret>(world, rows);
    tuneAll<shooter::ExplosiveObject>(world, rows);
}

void DifficultySettings::awake() { Instance = this; }

// Components that woke before this point are still reached, by the sweep in applyEnemyStats.
void DifficultySettings::start() { setDifficulty(storedDifficulty()); }

// A level outside the table is pulled to the nearest row: with three rows, 5 gives row 2 and -1
// gives row 0.
void DifficultySettings::setDifficulty(int difficultyLevel) {
    if (gameDifficulty.empty()) {
        world().log().warning("DifficultySettings on {} has no rows: enemies keep a new row's values",
                              gameObject().name);
        currentDefficulty = difficulty{};
    } else {
        const int last = static_cast<int>(gameDifficulty.size()) - 1;
        const int row = std::clamp(difficultyLevel, 0, last);
        if (row != difficultyLevel)
            world().log().warning("Difficulty {} is not a row of {} (0 to {}): row {} is used", difficultyLevel,
                                  gameObject().name, last, row);
        // This is a copy, so later edits to gameDifficulty have no effect until setDifficulty runs
        // again.
        currentDefficulty = gameDifficulty[static_cast<std::size_t>(row)];
    }
    applyEnemyStats(world(), currentDefficulty.enemyStats());
}

}  // namespace quarn::game
