#pragma once
// Turns the player with the controls' look values: yaw turns the body, pitch tilts the view between
// its limits. The angles ease towards where the controls point, so the view glides rather than jerks.
#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace quarn::shooter {

class SmoothLook : public Component {
public:
    // The look-sensitivity setting, 0..1; the look speed is 0.5 + 2.5 x this.
    float sensitivity = 0.5f;
    float smoothTime = 0.035f;     // seconds for the view to close most of the gap
    float minimumPitch = -55.0f;   // degrees; negative looks down
    float maximumPitch = 80.0f;
    // While set, the controls do not turn the view (an auto-walk steers it).
    bool lockInput = false;
    float recoilRecovery = 6.0f;   // degrees per second the view settles back after a kick

    float lookSpeed() const { return 0.5f + 2.5f * sensitivity; }
    float yaw() const { return yaw_; }
    // Pitch as the view shows it: where the player aims plus what a kick has not yet settled.
    float pitch() const { return std::clamp(pitch_ + recoil_, minimumPitch, maximumPitch); }
    // The direction the player looks, body yaw and view pitch together.
    glm::quat viewRotation() const;
    // Faces a point at once (yaw only), as a scripted turn does.
    void faceTowards(glm::vec3 point);
    // Tilts the view at once to a pitch (within the limits).
    void setPitch(float degrees);
    // Adds a kick to the view (recoil): degrees up, which settle back, and to the right, which stay.
    void kick(float up, float right);

    void start() override;
    void update() override;

private:
    float yaw_ = 0, pitch_ = 0, targetYaw_ = 0, targetPitch_ = 0, recoil_ = 0;
};

}  // namespace quarn::shooter
