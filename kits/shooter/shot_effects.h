#pragma once
// What draws a shot: a tracer along it and an impact where it lands. The weapon-effects component on
// the player's weapon implements it; enemies borrow it for their own shots.
#include <glm/glm.hpp>

namespace quarn {
class Collider;
}

namespace quarn::shooter {

class ShotEffects {
public:
    virtual ~ShotEffects() = default;
    // A tracer from the muzzle along direction; distance and swimDistance shorten or place it.
    virtual void Tracer(glm::vec3 direction, glm::vec3 muzzle, float distance, float swimDistance, bool byPlayer) = 0;
    virtual void ImpactEffects(Collider* hit, glm::vec3 point, bool enemyShot, bool melee, glm::vec3 normal) = 0;
};

}  // namespace quarn::shooter
