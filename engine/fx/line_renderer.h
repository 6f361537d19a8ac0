#pragma once
// Draws a line through points (a plane's path across the map) as a flat ribbon `width` wide that
// turns to face the camera, in one colour, unlit.
#include "engine/core/color.h"
#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn {

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;
    float width = 0.2f;
    Color color;
    bool worldSpace = true;  // false: the points are in the object's frame and move with it

    void lateUpdate() override;
};

}  // namespace quarn
