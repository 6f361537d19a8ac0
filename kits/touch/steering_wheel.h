#pragma once
// An on-screen steering wheel: turned by dragging round its centre, up to a lock on either side;
// let go, it turns back to straight ahead. Reports -1 (full left) to 1 (full right). It turns
// about its pivot, which belongs at its centre.
#include "engine/scene/reflection.h"
#include "engine/ui/selectable.h"

namespace quarn::touch {

class SteeringWheel : public Selectable {
public:
    float maxAngle = 180;     // degrees to full lock
    float returnSpeed = 540;  // degrees per second back to centre once released
    SceneValueEvent<float> onValue;

    float value() const { return angle_ / maxAngle; }

    void pointerDown(const PointerEvent& event) override;
    void drag(const PointerEvent& event) override;
    void update() override;

private:
    void setAngle(float degrees);
    float bearing(const PointerEvent& event) const;

    float angle_ = 0;       // positive turns right (clockwise on screen)
    float lastBearing_ = 0;
};

}  // namespace quarn::touch
