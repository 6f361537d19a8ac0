#pragma once
// Steering the canopy by tilting the device: where the platform has an accelerometer its tilt writes
// the steering axes; elsewhere the arrow keys and a pad's stick steer through the same axes. Its
// knob shows the steering either way.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace quarn {
class RectTransform;
}

namespace quarn::game::Verrine::SkyDiver {

class TiltSteering : public Component {
public:
    // Degrees of tilt from level for full steering.
    float fullTilt = 30;
    Ref<RectTransform> knob;
    float knobTravel = 60;  // canvas units from the centre at full steering

    void update() override;
    void onDisable() override;

    // The steering a reading of gravity gives (x right, y up the screen, z out of it).
    glm::vec2 steeringFrom(glm::vec3 gravity) const;

private:
    bool steered_ = false;
};

}  // namespace quarn::game::Verrine::SkyDiver
