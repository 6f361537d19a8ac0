#pragma once
// Hurts whoever stands outside the safe zone it sits on, the player and the opponents alike, a
// little more with each zone that has closed in. The zone is its object: the position is the
// centre and the local scale's x the diameter.
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn::game {

class ZoneDamage : public Component {
public:
    float interval = 1;        // game seconds between two hurts
    float damage = 2;          // each hurt while no zone has closed in yet
    float growthPerZone = 3;   // added to each hurt for every zone started

    void update() override;

    // The hurt of one interval once this many zones have started.
    float damageAfter(int zonesStarted) const { return damage + growthPerZone * static_cast<float>(zonesStarted); }
    bool outside(glm::vec3 position) const;

private:
    void hurtEveryoneOutside(float amount);
    double nextHurt_ = 0;
};

}  // namespace quarn::game
