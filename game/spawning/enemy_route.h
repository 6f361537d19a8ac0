#pragma once
// Orders for an enemy placed in a level, given as it comes alive: walk a round of waypoints, or head
// for a rally point (the way spawned soldiers come in from the edge of a level toward the fight).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace quarn::game {

class EnemyRoute : public Component {
public:
    std::vector<Ref<Transform>> waypoints;  // patrolled in a loop while nothing else draws it away
    Ref<Transform> rallyPoint;              // when set, it goes there first instead
    bool run = false;                       // runs to the rally point rather than walking

    // Listed after the enemy's outfit, so its brain exists by now; the brain's own start then begins
    // the patrol.
    void awake() override;
    void start() override;
};

}  // namespace quarn::game
