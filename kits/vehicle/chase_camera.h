#pragma once
// The follow camera of a driven car: while enabled it owns the view (the player's own camera and
// ear are switched off meanwhile) and either trails the car, swinging round with it and looking a
// little ahead, or sits at one of the car's own view points (the driver's eyes, the bonnet).
// An active orbit camera lets the player look round the car from the trailing view.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/vehicle/follow_camera.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn {
class AudioListener;
class Camera;
}  // namespace quarn

namespace quarn::vehicle {

class Car;

class ChaseCamera : public Component, public FollowCamera {
public:
    Ref<Transform> target;
    float distance = 7.0f;       // behind the car
    float height = 2.0f;         // above its origin
    float lookHeight = 0.2f;     // the point looked at, above the origin
    float lookAhead = 0.12f;     // seconds of the car's motion the view looks ahead by
    float followTime = 0.12f;    // smoothing of the position, seconds
    float turnSpeed = 4.0f;      // how fast the view swings round behind the car (per second)
    std::vector<Ref<Transform>> views;  // the alternatives to the trailing view
    int view = 0;

    // Sets the camera up for a car and takes over the view.
    void follow(Car& car);
    void stop();

    // --- FollowCamera ---
    bool following() const override { return isActiveAndEnabled(); }
    Transform* followTarget() const override { return target.get(); }
    int alternativeViewCount() const override { return static_cast<int>(views.size()); }
    int Switch() const override { return view; }
    void setSwitch(int index) override { view = index; }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void trail(const Transform& car, float dt);
    void takeOverView(bool take);

    glm::vec3 velocity_{0};
    float heading_ = 0;  // degrees, the trailing view's bearing
    bool placed_ = false;
    Ref<Camera> replacedCamera_;
    Ref<AudioListener> replacedEar_;
};

}  // namespace quarn::vehicle
