#pragma once
// The orbit camera of a drive: while its object is active, the look input of its target (the
// player's command record) turns the trailing view round the car and tilts it; let go, the view
// drifts back behind the car.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/vehicle/orbit_camera.h"

namespace quarn::vehicle {

class DriverOrbit : public Component, public OrbitCamera {
public:
    Ref<Transform> target;       // the player's body, whose command record carries the look input
    float degreesPerLook = 1.0f; // turn per unit of look input
    float maxPitch = 35;
    float holdTime = 1.5f;       // seconds without input before the view drifts back
    float returnSpeed = 90;      // degrees per second on the way back

    Transform* orbitTarget() const override { return target.get(); }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void onDisable() override;
    void update() override;

private:
    float yaw_ = 0, pitch_ = 0, idle_ = 0;
};

}  // namespace quarn::vehicle
