/*
 * Turns the stored difficulty into enemy values and spreads them through the world. start reads
 * the choice, setDifficulty selects and copies a row, enemyStats translates it to the shooter
 * kit's terms, and applyEnemyStats stores it for later enemies and pushes it to existing ones.
 * Calling setDifficulty again during a fight repeats the whole push.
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

namespace quarn::game {

namespace {

using Row = DifficultySettings::difficulty;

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

// T needs an applyTuning that accepts the stats. The true argument brings in inactive objects, so
// enemies still waiting to be activated are tuned too.
template <class T>
void tuneAll(World& world, const shooter::EnemyStats& stats) {
    for (T* component : world.findObjectsOfType<T>(true)) component->applyTuning(stats);
}

}  // namespace

// Starts from the kit's defaults, so a value not set here keeps its default. The dog's attack
// range is deliberately not passed on, and the tank health goes to explosives in general.
shooter::EnemyStats Row::enemyStats() const {
    shooter::EnemyStats stats;
    stats.soldierHitPoints = enemySoldierHealth;
    stats.soldierAttackRange = enemySoldierAttackRange;
    stats.soldierHearingRange = enemySoldierListenRange;
    stats.soldierShotDamage = enemySoldierDamage;
    stats.dogHitPoints = enemyDogHealth;
    stats.dogHearingRange = enemyDogListenRange;
    stats.dogBiteDamage = enemyDogDamage;
    stats.explosiveHitPoints = enemyTankHealth;
    stats.tankAttackRange = enemyTankAttackRange;
    stats.tankBulletDamage = enemyTankDamage;
    return stats;
}

void applyEnemyStats(World& world, const shooter::EnemyStats& stats) {
    // Those made from now on take the values when they wake; those made before are handed them here.
    shooter::EnemyTuning::of(world).stats = stats;
    tuneAll<shooter::NpcBrain>(world, stats);
    tuneAll<shooter::CharacterDamage>(world, stats);
    tuneAll<NPCAttack>(world, stats);
    tuneAll<shooter::TankTurret>(world, stats);
    tuneAll<shooter::ExplosiveObject>(world, stats);
}

// Set in awake, ahead of this component's start; the row itself is not chosen until start, so
// before that currentDefficulty holds loaded or default values.
void DifficultySettings::awake() { Instance = this; }

void DifficultySettings::start() { setDifficulty(storedDifficulty()); }

void DifficultySettings::setDifficulty(int difficultyLevel) {
    // Handled apart because an empty table would make last -1, and std::clamp needs its lower
    // bound not to exceed its upper one.
    if (gameDifficulty.empty()) {
        world().log().warning("DifficultySettings on {} has no rows: enemies keep a new row's values",
                              gameObject().name);
        // The default row is still applied below, giving soldiers 100 health and 5 damage, for
        // example.
        currentDefficulty = difficulty{};
    } else {
        const int last = static_cast<int>(gameDifficulty.size()) - 1;
        // With three rows last is 2, so a level of 5 uses row 2 and a level of -1 uses row 0; both
        // are logged.
        const int row = std::clamp(difficultyLevel, 0, last);
        if (row != difficultyLevel)
            world().log().warning("Difficulty {} is not a row of {} (0 to {}): row {} is used", difficultyLevel,
                                  gameObject().name, last, row);
        // A copy, so later edits to the table have no effect until setDifficulty runs again.
        currentDefficulty = gameDifficulty[static_cast<std::size_t>(row)];
    }
    applyEnemyStats(world(), currentDefficulty.enemyStats());
}

}  // namespace quarn::game
