#pragma once
// Brings a level's waiting enemies in one spawner object at a time, a fixed stretch of game time apart,
// starting when its own object becomes active.
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace quarn::game {

class EnemySpawnersController : public Component {
public:
    std::vector<Ref<GameObject>> spawners;  // activated in this order
    float timeOffset = 0;                   // game seconds after each activation

    void start() override;
    // Runs the activation sequence again from the first spawner.
    void InitEnemies();

private:
    Routine WaitBeforeInstanitiateEnemy();
};

}  // namespace quarn::game
