#pragma once
// Draws a line through points (a plane's path across the map) as a flat ribbon `width` wide that
// turns to face the camera, in one colour, unlit. It hands the line in whenever the renderer fills
// its queue, so a capture taken between frames shows it too.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn {

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;
    float width = 0.2f;
    Color color;
    bool worldSpace = true;  // false: the points are in the object's frame and move with it

    void onEnable() override;
    void onDisable() override;

private:
    Subscription drawing_ = 0;
};

}  // namespace quarn
