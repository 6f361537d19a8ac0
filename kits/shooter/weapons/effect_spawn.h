#pragma once
// The one place the kit asks for a named visual effect at a point; the effects system of the
// engine plays it when it has one by that name.
#include <glm/glm.hpp>
#include <string_view>

namespace quarn {
class World;
}

namespace quarn::shooter {

void spawnEffect(World& world, std::string_view name, glm::vec3 position, glm::vec3 facing);

}  // namespace quarn::shooter
