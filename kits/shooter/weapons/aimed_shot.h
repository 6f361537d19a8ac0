#pragma once
// A shot at a point a brain chose. The brain's aim already holds its inaccuracy, so the ray goes
// straight from the fighter's eyes to the point and no farther. What it meets past the fighter's own
// colliders is pushed, marked with an impact (except the player's own colliders, which the player
// feels instead), and hurt by an amount between the weapon's damage and twice it, through the
// receivers its physics layer carries. Every shot sounds at a fixed loudness with a random pitch.
#include "engine/physics/raycast_hit.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn::shooter {

class Weapon;
struct AimRay;

// What the last aimed shot of a weapon did.
struct ShotReport {
    glm::vec3 origin{0};
    glm::vec3 direction{0};
    std::vector<RaycastHit> hits;   // everything along the ray, nearest first
    int hitIndex = -1;              // the one that counted; -1: the ray met nothing but the shooter
    float damage = 0;               // dealt by the hit

    const RaycastHit* hit() const { return hitIndex >= 0 ? &hits[static_cast<std::size_t>(hitIndex)] : nullptr; }
};

void fireAimedShot(Weapon& weapon, const AimRay& aim, ShotReport& report);

}  // namespace quarn::shooter
