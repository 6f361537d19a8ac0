#pragma once
// A box in which nothing is walkable (water, a minefield): the navigation mesh leaves out the ground
// inside it. It is given in its object's space; the mesh takes the box around it in the world.
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn {

class NavMeshBlocker : public Component {
public:
    glm::vec3 center{0};
    glm::vec3 size{1};
};

}  // namespace quarn
