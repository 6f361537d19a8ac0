#pragma once
// The shimmering wall around a safe zone: a glowing ring of light `radius` metres round and
// `height` tall standing on its object's position, seen from inside and out, its bands drifting
// and its glow pulsing. The game moves and shrinks it by setting radius.
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace quarn {

class ZoneWall : public Component {
public:
    float radius = 100;
    float height = 80;
    Color color{0.25f, 0.55f, 1.0f, 0.35f};
    float drift = 4;   // degrees per second the bands turn
    float pulse = 1.5f; // glow pulses per second

    void awake() override;
    void lateUpdate() override;

private:
    float turned_ = 0;
};

}  // namespace quarn
