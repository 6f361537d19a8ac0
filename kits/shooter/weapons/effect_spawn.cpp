/*
 * Forwards a named effect request, unchanged, to the effects system of the given world.
 */
#include "kits/shooter/weapons/effect_spawn.h"

#include "engine/fx/effects.h"

namespace quarn::shooter {

void spawnEffect(World& world, std::string_view name, glm::vec3 position, glm::vec3 facing) {
    Effects::of(world).spawn(name, position, facing);
}

}  // namespace quarn::shooter
