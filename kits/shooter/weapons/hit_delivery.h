#pragma once
// Hands one hit of a weapon's to whatever the shot, blow or arrow struck: a push for a body, then the
// one damage path. Also which of a shot's hits counts, and what a fighter's weapons can hit.
#include "engine/physics/raycast_hit.h"
#include "kits/shooter/damage/damage_info.h"

#include <vector>

namespace quarn::shooter {

// Pushes the struck body by a tenth of the hurt's body force, fills in the struck point and body,
// and delivers the hurt.
void deliverHit(const RaycastHit& hit, DamageInfo damage);

// The hit a shot along these hits (nearest first) counts as: the first one, or, when that is a
// character's body, the part of the same character the ray passes through just behind it (a head
// sits inside the body's rounded top, so the body's surface is met first).
const RaycastHit* countedHit(const std::vector<RaycastHit>& hits);

// What the player's weapons hit: the world and the characters, never the player's own colliders.
LayerMask playerShotLayers();

}  // namespace quarn::shooter
