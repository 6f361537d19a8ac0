#pragma once
// Drives its object along a path at a steady speed in world units, facing the way it goes. Convoy
// vehicles ride on it; switching the component off stops the object where it is.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kits/spline/spline.h"

namespace quarn::spline {

class SplineController : public Component {
public:
    Ref<Spline> spline;
    float speed = 5;                 // world units per second
    float initialDistance = 0;       // where it starts along the path
    Clamping clamping = Clamping::Clamp;
    bool orientToPath = true;
    bool forward = true;

    void start() override;
    void fixedUpdate() override;

    float distance() const { return distance_; }
    // True once the path has been joined and the object placed on it.
    bool placed() const { return placed_; }

private:
    void place();

    float distance_ = 0;
    bool placed_ = false;
};

}  // namespace quarn::spline
