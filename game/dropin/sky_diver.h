#pragma once
// The player's body during the drop that opens a battle-royale match: it rides the transport plane,
// jumps, falls, opens its parachute, is steered under it and lands; a clean landing hands over to
// the on-foot player behind a fade. Its camera work is in sky_diver_camera.cpp.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/physics/raycast_hit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <vector>

namespace quarn {
class Animator;
class Rigidbody;
namespace camera {
class FollowCameraRig;
}
}  // namespace quarn

namespace quarn::game::Verrine::SkyDiver {

class AirplaneController;
class SkyDiverUI;

enum class States { Idle = 0, Jump = 1, FreeFall = 2, OpenParachute = 3, Parachute = 4, Ground = 5, Stop = 6 };

class SkyDiver : public Component {
public:
    // The scene's diver: the one created last, else the first found.
    static SkyDiver* Instance(World& world);
    static SkyDiver* Instance();

    States currentState = States::Idle;
    // The pushes are accelerations per rendered frame at 60 frames per second.
    float jumpForce = 8;
    float freeFallForce = 15;
    float verticalSpeed = 1.4f;  // the push down under the canopy; the descent slider writes it
    float verticalSpeedMin = 0;
    float verticalSpeedMax = 6;
    float horizontalSpeed = 8;
    float tiltAngle = 10;  // degrees of pitch and roll at full stick
    float tiltSpeed = 1.3f;
    float groundHitDistance = 0.2f;
    float focusHitDistance = 8;
    float forwardHitDistance = 1;
    int hitLayer = 1;    // layer bits of the ground and obstacles
    int deathLayer = 0;  // layer bits of surfaces a landing on which loses the drop
    // Share of its speed the diver keeps when the canopy opens and bites.
    float canopyBrake = 0.35f;
    // Descent kept near the ground and under a slider at 0, so every glide comes down.
    float minimumSink = 0.3f;
    Ref<GameObject> flayerEffect;
    Ref<Transform> parachuteTransform;
    std::vector<Ref<GameObject>> ActiveOrDeactiveObjs;
    std::vector<Ref<Transform>> PostionObjects;
    std::vector<Ref<Transform>> RotationObjects;
    Ref<SkyDiverUI> uiController;
    // The skydive rig; when the scene names none, the first rig found at start.
    Ref<camera::FollowCameraRig> autoCam;
    Ref<AirplaneController> airplaneControls;

    // Camera settings: the follow points (at least six; the one at 2 shakes), which one serves each
    // stage, the rig's cruising speeds and the landing shake.
    std::vector<Ref<Transform>> cameraFollowTransform;
    int freeFallCameraIndex = 3;
    int parachuteCameraIndex = 4;
    int focusCameraIndex = 5;
    float cameraMoveSpeed = 15;
    float cameraTurnSpeed = 30;
    float shakeAmount = 0.1f;
    float shakeDuration = 2;
    float decreaseFactor = 1;

    void awake() override;
    void start() override;

    void StartController();
    void JumpButton();
    void ParachuteButton();
    void UseInputs();
    void Move(float x, float y);
    void OnGround();
    bool IsRaycastHitGround(float hitDistance, int layerMask, glm::vec3 startPosition, glm::vec3 direction);
    void NextController(bool isActive);
    void SwitchControls();
    void FlayerEffect(bool isEffect);
    void JumpAniamtion(bool on);
    void ParachuteAniamtion(bool on);
    void GroundAnimation(bool on);
    void HorizontalAnimation(float x);
    void LerpParachuteScale();

    // Camera operations.
    void ChangeCamerPosition(Transform& point);
    void SetTarget(int index);
    void CameraSpeed(float speedMutiply);
    void SwitchCamera(int camIndex, float switchTime);
    void CameraLookAt(bool isLookAt, int index);
    void ObjectLookAt(Transform& lookAtTransform);
    void ShakeCamera();

    // Read by tests and the HUD.
    bool isOnGround() const { return isOnGround_; }
    bool isFocusOn() const { return isFocusOn_; }
    float horizontalValue() const { return horizontalValue_; }
    int cameraFollowIndex() const { return cameraFollowIndex_; }
    bool isSpeedLerp() const { return isSpeedLerp_; }
    bool handedOver() const { return handedOver_; }
    camera::FollowCameraRig* rig() const;
    Rigidbody* body() const;
    const std::optional<RaycastHit>& lastHit() const { return hit_; }

private:
    Routine stepping();
    void step();
    void stepIdle();
    void stepJump();
    void stepFreeFall();
    void stepOpenParachute();
    void stepParachute();
    void glideOrFall(Rigidbody& rb);
    void standUpright();
    bool landedOnDeathLayer();
    // A ray down from the feet, `distance` long.
    bool groundWithin(float distance, int layerMask);
    void endDropAsLost();
    void changeUi(States state);
    // Scales a per-frame push tuned at 60 frames per second to this frame's length.
    float perFrame() const;
    Transform* followPoint(int index) const;

    Routine cameraSpeedRamp(float multiplier);
    Routine switchCamera(int index, float wait);
    Routine lookAt();
    Routine shake();
    Routine parachuteScale();

    Ref<Rigidbody> rb_;
    Ref<Animator> anim_;
    bool isOnGround_ = false;
    bool isFocusOn_ = false;
    bool handedOver_ = false;
    float xValue_ = 0, yValue_ = 0;
    float horizontalValue_ = 0;
    float startScale_ = 0, endScale_ = 1, tempTime_ = 0;
    std::optional<RaycastHit> hit_;
    int cameraFollowIndex_ = 0;
    bool isSpeedLerp_ = false;
    bool isLookAt_ = false;
    int followIndex_ = 0;
    float tempLookAtTime_ = 0;
    Ref<Transform> cameraTransform_;
    glm::vec3 originalPos_{0};
    float shakeLeft_ = 0;
    Subscription handOver_ = 0;
};

}  // namespace quarn::game::Verrine::SkyDiver
