#pragma once
// A camera rig that chases a target transform: each frame it closes on the target's position at
// its move speed and turns toward the target's rotation at its turn speed. Whoever drives it sets
// only the target, the two speeds and whether it is enabled; a move speed of 0 holds it in place.
// A camera on the rig's own object draws only while the rig is enabled.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace quarn::camera {

class FollowCameraRig : public Component {
public:
    Ref<Transform> target;
    float moveSpeed = 3;  // per second: the share of the remaining distance closed is dt x speed
    float turnSpeed = 1;  // per second: the same for the rotation

    // Puts the rig on its target at once, with no chase.
    void snapToTarget();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // After everything that moves during the frame moved.
    void lateUpdate() override;

private:
    void showView(bool shown);
};

}  // namespace quarn::camera
