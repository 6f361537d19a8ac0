#pragma once
// Hands one hit of the player's to whatever was hit: the receiver on a character's body part (which
// knows whether it is the head) or on the character, the world object's receivers, a push for a
// body. Shots, strikes and arrows all come through here.
#include "engine/physics/raycast_hit.h"
#include "kits/shooter/weapons/weapon_name.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn::shooter {

struct PlayerHit {
    float amount = 0;
    glm::vec3 direction{0, 0, 1};  // unit, the way the hit travelled
    Transform* attacker = nullptr;
    WeaponName weapon = WeaponName::Unarmed;
    float force = 0;
};

void deliverPlayerHit(const RaycastHit& hit, const PlayerHit& what);

// The hit a shot along these hits (nearest first) counts as: the first one, or, when that is a
// character's body, the part of the same character the ray passes through just behind it (a head
// sits inside the body's rounded top, so the body's surface is met first).
const RaycastHit* countedHit(const std::vector<RaycastHit>& hits);

// What the player's weapons hit: the world and the characters, never the player's own colliders.
LayerMask playerShotLayers();

}  // namespace quarn::shooter
