#pragma once
// The sight and sound of something going off, left at a point for a few seconds on an object of its
// own, so it outlives whatever exploded.
#include "engine/core/world.h"

#include <string>

namespace quarn::shooter {

// effect: a named particle effect ("explosion"); sound: a clip name. Either may be empty.
void spawnExplosionEffect(World& world, glm::vec3 where, const std::string& effect, const std::string& sound);

}  // namespace quarn::shooter
