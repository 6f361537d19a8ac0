#pragma once
// The difficulty rows of the gameplay scene. The stored choice picks one row when the fight begins;
// it goes to the world's enemy values, so every soldier, dog, tank and explosive of the fight takes
// it, whether it exists already (active or not) or is spawned later.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/world_instance.h"
#include "kits/shooter/enemy_tuning.h"

#include <vector>

namespace quarn::game {

class DifficultySettings : public Component {
public:
    struct difficulty {
        float enemySoldierHealth = 100;
        float enemySoldierAttackRange = 30;
        float enemySoldierListenRange = 20;
        float enemySoldierDamage = 5;
        float enemyDogHealth = 100;
        float enemyDogAttackRange = 30;  // dogs bite from close by whatever the row says
        float enemyDogListenRange = 20;
        int enemyDogDamage = 10;
        float enemyTankHealth = 100;  // every explosive object's hit points
        float enemyTankAttackRange = 30;
        int enemyTankDamage = 10;

        shooter::EnemyStatsTable enemyStats() const;
    };

    static inline WorldInstance<DifficultySettings> Instance;

    std::vector<difficulty> gameDifficulty;  // one row per difficulty button, in button order
    difficulty currentDefficulty;

    void awake() override;
    void start() override;

    // Makes row n the fight's row and hands it to every enemy made so far. A row outside the table
    // is a scene error: it is logged and the nearest row is used.
    void setDifficulty(int difficultyLevel);
    const difficulty& GetDifficultySettings() const { return currentDefficulty; }
};

// Hands the values to every enemy and explosive of the world, inactive ones and templates included.
void applyEnemyStats(World& world, const shooter::EnemyStatsTable& rows);

}  // namespace quarn::game
