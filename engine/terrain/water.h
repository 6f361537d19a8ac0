#pragma once
// A flat sheet of water at its object's height: a see-through surface `size` metres across, centred
// on the object, drawn blended over the ground beneath it. Unless told otherwise, the ground under it
// is left out of the navigation mesh, so walkers keep to the shore.
#include "engine/core/color.h"
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn {

class Water : public Component {
public:
    glm::vec2 size{1000, 1000};                  // along x and z
    Color color{0.16f, 0.46f, 0.54f, 0.72f};     // its alpha is how much of the ground shows through
    bool walkable = false;                       // true: a ford, walkers wade through

    // Gives the object a renderer drawing the sheet (or sets up the one it has) and, unless walkable,
    // a navigation blocker from just above the surface down to the deepest ground.
    void awake() override;
};

}  // namespace quarn
