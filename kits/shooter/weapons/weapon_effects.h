#pragma once
// The look of shots: a tracer streak from the muzzle and the impact where a shot lands. The
// player's weapons and the enemies' fire call the same two operations.
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn {
class Collider;
}

namespace quarn::shooter {

class WeaponEffects : public Component {
public:
    float tracerSpeed = 300;   // metres per second the streak travels
    float tracerLength = 3;    // metres of one streak

    // A streak along the shot, starting `distance` ahead of the muzzle; swimDistance is the same
    // under water (no water reaches the fight's shots yet, so it is not used).
    void Tracer(glm::vec3 direction, glm::vec3 muzzlePosition, float distance, float swimDistance, bool byPlayer);
    // Dust, sparks or blood where a shot or blow landed, facing out along the normal. An enemy's
    // shot and the player's look the same here; the flag is for whoever wants to tell them apart.
    void Impact(Collider* hitCollider, glm::vec3 point, bool enemyShot, bool melee, glm::vec3 normal);

    int tracersShown() const { return tracers_; }
    int impactsShown() const { return impacts_; }
    glm::vec3 lastImpactPoint() const { return lastImpact_; }

private:
    int tracers_ = 0;
    int impacts_ = 0;
    glm::vec3 lastImpact_{0};
};

}  // namespace quarn::shooter
