#pragma once
// The sight and sound of something going off, left at a point for a few seconds on an object of its
// own, so it outlives whatever exploded.
#include "engine/core/world.h"

#include <string>

namespace quarn::shooter {

void spawnExplosionEffect(World& world, glm::vec3 where, const std::string& sound);

}  // namespace quarn::shooter
