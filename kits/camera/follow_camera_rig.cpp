#include "kits/camera/follow_camera_rig.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection.h"

namespace quarn::camera {

namespace {

const bool registered = [] {
    reflectComponent<FollowCameraRig>("FollowCameraRig")
        .field("target", &FollowCameraRig::target)
        .field("moveSpeed", &FollowCameraRig::moveSpeed)
        .field("turnSpeed", &FollowCameraRig::turnSpeed)
        .method("snapToTarget", &FollowCameraRig::snapToTarget);
    return true;
}();

}  // namespace

void FollowCameraRig::snapToTarget() {
    if (Transform* aim = target.get()) {
        transform().setPosition(aim->position());
        transform().setRotation(aim->rotation());
    }
}

// A rig that starts switched off shows nothing until it is switched on.
void FollowCameraRig::awake() { showView(enabled()); }
void FollowCameraRig::onEnable() { showView(true); }
void FollowCameraRig::onDisable() { showView(false); }

void FollowCameraRig::showView(bool shown) {
    if (Camera* view = gameObject().getComponent<Camera>()) view->setEnabled(shown);
}

void FollowCameraRig::lateUpdate() {
    Transform* aim = target.get();
    const float dt = world().time().deltaTime;
    if (!aim || dt <= 0) return;
    Transform& self = transform();
    // Clamped factors: a long frame lands on the target rather than overshooting it.
    self.setPosition(math::lerp(self.position(), aim->position(), dt * std::max(moveSpeed, 0.0f)));
    self.setRotation(math::slerp(self.rotation(), aim->rotation(), dt * std::max(turnSpeed, 0.0f)));
}

}  // namespace quarn::camera
