// The diver's camera work: the skydive rig is moved to the plane, sped up after every cut, switched
// between the follow points around the diver, swung onto the diver as the canopy opens, and shaken
// at the landing.
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "game/dropin/airplane_controller.h"
#include "game/dropin/sky_diver.h"
#include "kits/camera/follow_camera_rig.h"

namespace quarn::game::Verrine::SkyDiver {

namespace {
// The speed every ramp starts from.
constexpr float kRampStart = 0.1f;
// Past this ramp speed the fall feels fast enough for the wind streaks.
constexpr float kFlyerEffectSpeed = 2;
// The follow point that carries the others and shakes at the landing.
constexpr int kShakenPoint = 2;
}  // namespace

Transform* SkyDiver::followPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(cameraFollowTransform.size())) return nullptr;
    return cameraFollowTransform[index].get();
}

void SkyDiver::ChangeCamerPosition(Transform& point) {
    camera::FollowCameraRig* cam = rig();
    if (!cam) return;
    CameraSpeed(3);
    cam->transform().setPosition(point.position());
    if (AirplaneController* plane = airplaneControls.get()) cam->transform().lookAt(plane->transform().position());
    cam->target = &point;
    cam->setEnabled(true);
}

void SkyDiver::SetTarget(int index) {
    camera::FollowCameraRig* cam = rig();
    if (!cam) return;
    cameraFollowIndex_ = index;
    cam->target = followPoint(index);
}

void SkyDiver::CameraSpeed(float speedMutiply) { restartRoutine("cameraSpeed", cameraSpeedRamp(speedMutiply)); }

Routine SkyDiver::cameraSpeedRamp(float multiplier) {
    float speed = kRampStart;
    isSpeedLerp_ = true;
    while (speed < cameraMoveSpeed) {
        speed += world().time().deltaTime * multiplier;
        if (camera::FollowCameraRig* cam = rig()) cam->moveSpeed = cam->turnSpeed = speed;
        if (speed > kFlyerEffectSpeed && currentState == States::FreeFall) FlayerEffect(true);
        co_await nextFrame();
    }
    isSpeedLerp_ = false;
    if (camera::FollowCameraRig* cam = rig()) {
        cam->moveSpeed = cameraMoveSpeed;
        cam->turnSpeed = cameraTurnSpeed;
    }
}

void SkyDiver::SwitchCamera(int camIndex, float switchTime) {
    cameraFollowIndex_ = camIndex;
    restartRoutine("switchCamera", switchCamera(camIndex, switchTime));
}

Routine SkyDiver::switchCamera(int index, float wait) {
    if (camera::FollowCameraRig* cam = rig()) cam->moveSpeed = 0;
    CameraLookAt(true, freeFallCameraIndex);
    ParachuteAniamtion(true);
    co_await waitSeconds(wait);
    LerpParachuteScale();
    CameraLookAt(false, index);
    CameraSpeed(1);
    if (camera::FollowCameraRig* cam = rig()) cam->target = followPoint(index);
}

void SkyDiver::CameraLookAt(bool isLookAt, int index) {
    followIndex_ = index;
    isLookAt_ = isLookAt;
    if (!isLookAt) return;
    tempLookAtTime_ = 0;
    restartRoutine("lookAt", lookAt());
}

Routine SkyDiver::lookAt() {
    co_await nextFrame();
    while (isLookAt_) {
        camera::FollowCameraRig* cam = rig();
        if (!cam) co_return;
        Transform& view = cam->transform();
        const glm::vec3 toDiver = transform().position() - view.position();
        tempLookAtTime_ += world().time().deltaTime;
        if (glm::length(toDiver) > math::kEpsilon)
            view.setLocalRotation(
                math::slerp(view.localRotation(), math::lookRotation(glm::normalize(toDiver)), tempLookAtTime_));
        if (Transform* point = followPoint(followIndex_))
            view.setPosition(math::lerp(view.position(), point->position(), tempLookAtTime_ * 0.5f));
        co_await nextFrame();
    }
}

void SkyDiver::ObjectLookAt(Transform& lookAtTransform) {
    if (camera::FollowCameraRig* cam = rig()) cam->transform().lookAt(lookAtTransform.position());
}

void SkyDiver::ShakeCamera() {
    Transform* point = followPoint(kShakenPoint);
    if (!point) return;
    cameraTransform_ = point;
    originalPos_ = point->localPosition();
    shakeLeft_ = shakeDuration;
    restartRoutine("shake", shake());
}

// The first offset lands before the time is tested, so even a shake of no length moves the point.
Routine SkyDiver::shake() {
    do {
        Transform* point = cameraTransform_.get();
        if (!point) co_return;
        point->setLocalPosition(originalPos_ + world().random().insideUnitSphere() * shakeAmount);
        shakeLeft_ -= world().time().deltaTime * decreaseFactor;
        co_await nextFrame();
    } while (shakeLeft_ > 0);
}

}  // namespace quarn::game::Verrine::SkyDiver
