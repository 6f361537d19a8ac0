#include "game/dropin/sky_diver.h"

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/fx/effects.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "game/dropin/airplane_controller.h"
#include "game/dropin/scene_instance.h"
#include "game/dropin/screen_fader.h"
#include "game/dropin/sky_diver_ui.h"
#include "game/mission/game_controller.h"
#include "game/royale/battle_royale_manager.h"
#include "game/state/game_world.h"
#include "kits/camera/follow_camera_rig.h"

namespace quarn::game::Verrine::SkyDiver {

namespace {

constexpr const char* kStepping = "stepping";
constexpr float kTunedFrameRate = 60;
// Part of the descent push kept once the approach ray sees the ground: the last metres are gentle.
constexpr float kApproachShare = 1.0f / 5.0f;
// Forces of the jump: a shove out of the door, forward and down.
constexpr float kJumpForward = 100, kJumpDown = 20;
// The glide's push for each unit of forward stick.
constexpr float kGlidePush = 5;
// Neutral stick still glides slowly forward.
constexpr float kNeutralGlide = 0.25f;
// Degrees of heading turned toward per frame at full sideways stick.
constexpr float kTurnPerStick = 10;
// Rays down start this far up inside the body: a diver pressed into the ground by its push, its
// feet a little below the surface, still finds it.
constexpr float kRayLift = 0.3f;
// Body constraints once down: only vertical motion stays free.
constexpr int kLandedConstraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                                   RigidbodyConstraints::FreezeRotation;

const bool registered = [] {
    reflectEnum<States>("States", {{"Idle", States::Idle},
                                   {"Jump", States::Jump},
                                   {"FreeFall", States::FreeFall},
                                   {"OpenParachute", States::OpenParachute},
                                   {"Parachute", States::Parachute},
                                   {"Ground", States::Ground},
                                   {"Stop", States::Stop}});
    reflectComponent<SkyDiver>("SkyDiver")
        .field("currentState", &SkyDiver::currentState)
        .field("jumpForce", &SkyDiver::jumpForce)
        .field("freeFallForce", &SkyDiver::freeFallForce)
        .field("verticalSpeed", &SkyDiver::verticalSpeed)
        .field("verticalSpeedMin", &SkyDiver::verticalSpeedMin)
        .field("verticalSpeedMax", &SkyDiver::verticalSpeedMax)
        .field("horizontalSpeed", &SkyDiver::horizontalSpeed)
        .field("tiltAngle", &SkyDiver::tiltAngle)
        .field("tiltSpeed", &SkyDiver::tiltSpeed)
        .field("groundHitDistance", &SkyDiver::groundHitDistance)
        .field("focusHitDistance", &SkyDiver::focusHitDistance)
        .field("forwardHitDistance", &SkyDiver::forwardHitDistance)
        .field("hitLayer", &SkyDiver::hitLayer)
        .field("deathLayer", &SkyDiver::deathLayer)
        .field("canopyBrake", &SkyDiver::canopyBrake)
        .field("minimumSink", &SkyDiver::minimumSink)
        .field("flayerEffect", &SkyDiver::flayerEffect)
        .field("parachuteTransform", &SkyDiver::parachuteTransform)
        .field("ActiveOrDeactiveObjs", &SkyDiver::ActiveOrDeactiveObjs)
        .field("PostionObjects", &SkyDiver::PostionObjects)
        .field("RotationObjects", &SkyDiver::RotationObjects)
        .field("uiController", &SkyDiver::uiController)
        .field("airplaneControls", &SkyDiver::airplaneControls)
        .field("autoCam", &SkyDiver::autoCam)
        .field("cameraFollowTransform", &SkyDiver::cameraFollowTransform)
        .field("freeFallCameraIndex", &SkyDiver::freeFallCameraIndex)
        .field("parachuteCameraIndex", &SkyDiver::parachuteCameraIndex)
        .field("focusCameraIndex", &SkyDiver::focusCameraIndex)
        .field("cameraMoveSpeed", &SkyDiver::cameraMoveSpeed)
        .field("cameraTurnSpeed", &SkyDiver::cameraTurnSpeed)
        .field("shakeAmount", &SkyDiver::shakeAmount)
        .field("shakeDuration", &SkyDiver::shakeDuration)
        .field("decreaseFactor", &SkyDiver::decreaseFactor)
        .method("StartController", &SkyDiver::StartController)
        .method("JumpButton", &SkyDiver::JumpButton)
        .method("ParachuteButton", &SkyDiver::ParachuteButton);
    return true;
}();

}  // namespace

SkyDiver* SkyDiver::Instance(World& world) { return SceneInstance<SkyDiver>::of(world); }
SkyDiver* SkyDiver::Instance() {
    World* world = currentWorld();
    return world ? Instance(*world) : nullptr;
}

void SkyDiver::awake() { SceneInstance<SkyDiver>::set(world(), *this); }

void SkyDiver::start() {
    rb_ = gameObject().getComponent<Rigidbody>();
    if (!autoCam) autoCam = world().findObjectOfType<camera::FollowCameraRig>(true);
    NextController(false);
    anim_ = gameObject().getComponentInChildren<Animator>();
    world().log().debug("map icon");
}

Rigidbody* SkyDiver::body() const { return rb_.get(); }
camera::FollowCameraRig* SkyDiver::rig() const { return autoCam.get(); }
float SkyDiver::perFrame() const { return world().time().deltaTime * kTunedFrameRate; }

void SkyDiver::StartController() {
    if (currentState == States::Idle) restartRoutine(kStepping, stepping());
}

// Only from the plane: keys and the pad would otherwise restart a fall under way.
void SkyDiver::JumpButton() {
    if (!rb_) {
        world().log().info("Rigidbody missing");
        return;
    }
    if (currentState != States::Stop) return;
    if (AirplaneController* plane = airplaneControls.get()) plane->Jump();
    currentState = States::Jump;
    restartRoutine(kStepping, stepping());
}

// Only in free fall: a canopy cannot open on the plane or twice.
void SkyDiver::ParachuteButton() {
    if (!rb_ || currentState != States::FreeFall) return;
    currentState = States::OpenParachute;
    JumpAniamtion(false);
}

Routine SkyDiver::stepping() {
    while (true) {
        step();
        co_await nextFrame();
    }
}

void SkyDiver::step() {
    switch (currentState) {
        case States::Idle: stepIdle(); break;
        case States::Jump: stepJump(); break;
        case States::FreeFall: stepFreeFall(); break;
        case States::OpenParachute: stepOpenParachute(); break;
        case States::Parachute: stepParachute(); break;
        case States::Stop:
        case States::Ground: break;
    }
}

void SkyDiver::stepIdle() {
    if (Rigidbody* rb = rb_.get()) rb->isKinematic = true;
    if (camera::FollowCameraRig* cam = rig()) cam->turnSpeed = cameraTurnSpeed;
    if (AirplaneController* plane = airplaneControls.get()) plane->Fly();
    changeUi(States::Idle);
    currentState = States::Stop;
}

void SkyDiver::stepJump() {
    Rigidbody& rb = *rb_;
    rb.isKinematic = false;
    CameraSpeed(5);
    SetTarget(freeFallCameraIndex);
    JumpAniamtion(true);
    Transform* planeParent = airplaneControls ? airplaneControls->transform().parent() : transform().parent();
    transform().setParent(planeParent, true);
    // One shove out of the door: it lands on one physics step whatever the frame rate.
    rb.addForce(transform().forward() * (kJumpForward * jumpForce), ForceMode::Acceleration);
    rb.addForce(-transform().up() * (kJumpDown * jumpForce), ForceMode::Acceleration);
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    world().log().debug("map icon");
    currentState = States::FreeFall;
    changeUi(States::FreeFall);
}

void SkyDiver::stepFreeFall() {
    const glm::vec3 down = -transform().up();
    isOnGround_ = groundWithin(groundHitDistance, hitLayer);
    if (isOnGround_) {
        OnGround();
        return;
    }
    Rigidbody& rb = *rb_;
    const float push = freeFallForce * perFrame();
    rb.addForce(transform().forward() * push, ForceMode::Acceleration);
    rb.addForce(down * push, ForceMode::Acceleration);
}

void SkyDiver::stepOpenParachute() {
    Rigidbody& rb = *rb_;
    rb.constraints = RigidbodyConstraints::None;
    // The canopy bites: most of the fall's speed goes at once.
    rb.setVelocity(rb.velocity() * canopyBrake);
    FlayerEffect(false);
    SwitchCamera(parachuteCameraIndex, 0);
    currentState = States::Parachute;
    changeUi(States::Parachute);
}

void SkyDiver::stepParachute() {
    const glm::vec3 down = -transform().up();
    // The touch-down ray alone counts near the ground, so a landing the approach ray missed (a slope
    // met head on, a roof edge) still lands.
    isOnGround_ = groundWithin(groundHitDistance, hitLayer);
    if (isOnGround_) {
        isFocusOn_ = true;
        OnGround();
        return;
    }
    UseInputs();
    isFocusOn_ = groundWithin(focusHitDistance, hitLayer);
    Rigidbody& rb = *rb_;
    const float descent = std::max(isFocusOn_ ? verticalSpeed * kApproachShare : verticalSpeed, minimumSink);
    rb.addForce(down * (descent * perFrame()), ForceMode::Acceleration);
    if (isFocusOn_ && cameraFollowIndex_ == parachuteCameraIndex) {
        CameraSpeed(5);
        SetTarget(focusCameraIndex);
    }
    if (camera::FollowCameraRig* cam = rig(); cam && !isSpeedLerp_)
        cam->moveSpeed = cameraMoveSpeed - 0.5f * std::abs(verticalSpeed);
    glideOrFall(rb);
}

// A clear way ahead glides on the canopy alone; anything within reach drops the diver on gravity.
void SkyDiver::glideOrFall(Rigidbody& rb) {
    const glm::vec3 ahead = transform().forward();
    const glm::vec3 feet = transform().position();
    const bool blocked = IsRaycastHitGround(forwardHitDistance, hitLayer, feet, ahead) ||
                         IsRaycastHitGround(forwardHitDistance, hitLayer, feet + transform().up(), ahead);
    if (blocked) {
        rb.useGravity = true;
        return;
    }
    rb.useGravity = false;
    rb.addForce(ahead * (horizontalValue_ * kGlidePush * horizontalSpeed * perFrame()), ForceMode::Acceleration);
}

void SkyDiver::UseInputs() {
    auto* input = world().service<Input>();
    Move(input ? input->getAxis("Horizontal") : 0, input ? input->getAxis("Vertical") : 0);
}

void SkyDiver::Move(float x, float y) {
    const float dt = world().time().deltaTime;
    xValue_ = math::lerp(xValue_, x, dt / 3);
    yValue_ = math::lerp(yValue_, y, dt / 3);
    // Pulling back stops the glide push; otherwise the canopy always carries the diver on slowly.
    horizontalValue_ = yValue_ < 0 ? 0 : std::max(yValue_, kNeutralGlide);
    HorizontalAnimation(x);
    const float yaw = transform().eulerAngles().y;
    const glm::quat targetAngle = math::euler({tiltAngle * yValue_, yaw + xValue_ * kTurnPerStick, xValue_ * tiltAngle});
    transform().setRotation(math::slerp(transform().rotation(), targetAngle, dt * tiltSpeed));
}

void SkyDiver::OnGround() {
    currentState = States::Ground;
    changeUi(States::Ground);
    ShakeCamera();
    FlayerEffect(false);
    GroundAnimation(isOnGround_);
    Rigidbody& rb = *rb_;
    rb.useGravity = isOnGround_;
    if (AirplaneController* plane = airplaneControls.get()) plane->gameObject().setActive(!isOnGround_);
    if (Transform* canopy = parachuteTransform.get()) canopy->gameObject().setActive(!isOnGround_);
    rb.constraints = kLandedConstraints;
    rb.setVelocity({0, std::min(rb.velocity().y, 0.0f), 0});
    standUpright();
    Effects::of(world()).spawn("landing_dust", transform().position());
    const bool onDeathLayer = landedOnDeathLayer();
    if (!isFocusOn_ || onDeathLayer) {
        endDropAsLost();
        return;
    }
    handOver_ = ScreenFader::Switch.subscribe(*this, [this] { SwitchControls(); });
    if (ScreenFader* fader = ScreenFader::Instance(world())) fader->Fade(0);
    world().log().info("landed");
    SetTarget(focusCameraIndex);
}

// What lies under the diver decides, not a deadly layer buried below it: a beach over the sea's
// plane is ground.
bool SkyDiver::landedOnDeathLayer() {
    if (deathLayer == 0) return false;
    if (!groundWithin(focusHitDistance, hitLayer | deathLayer)) return false;
    GameObject* surface = hit_->object.get();
    return surface && (deathLayer & static_cast<int>(layerBit(surface->layer))) != 0;
}

// On its feet: the heading of the glide, none of its tilt.
void SkyDiver::standUpright() { transform().setRotation(math::euler({0, transform().eulerAngles().y, 0})); }

// A fall without a canopy, or onto water or fire, loses the match before it began: the mission's
// end screen says so, once, as it does for any lost fight.
void SkyDiver::endDropAsLost() {
    world().log().info("the drop ended without a landing: the match is lost");
    if (SkyDiverUI* hud = uiController.get()) hud->gameObject().setActive(false);
    GameController* controller = GameController::Instance.get();
    if (!controller) return;
    if (GameObject* missionHud = controller->inGameUiManager.get()) missionHud->setActive(true);
    controller->MissionOver();
}

bool SkyDiver::groundWithin(float distance, int layerMask) {
    const glm::vec3 up = transform().up();
    return IsRaycastHitGround(distance + kRayLift, layerMask, transform().position() + up * kRayLift, -up);
}

bool SkyDiver::IsRaycastHitGround(float hitDistance, int layerMask, glm::vec3 startPosition, glm::vec3 direction) {
    auto* physics = world().service<PhysicsWorld>();
    hit_.reset();
    if (!physics || glm::length(direction) < math::kEpsilon) return false;
    hit_ = physics->raycast(startPosition, glm::normalize(direction), hitDistance, static_cast<LayerMask>(layerMask),
                            QueryTriggerInteraction::Ignore);
    return hit_.has_value();
}

void SkyDiver::SwitchControls() {
    ScreenFader::Switch.unsubscribe(handOver_);
    if (handedOver_) return;
    handedOver_ = true;
    if (BattleRoyaleManager* match = BattleRoyaleManager::Instance.get()) match->StartGame(transform());
    NextController(true);
    if (SkyDiverUI* hud = uiController.get()) hud->gameObject().setActive(false);
    gameObject().setActive(false);  // the on-foot player stands where the body was: it would fill their view
}

void SkyDiver::NextController(bool isActive) {
    for (const Ref<GameObject>& object : ActiveOrDeactiveObjs)
        if (GameObject* o = object.get()) o->setActive(isActive);
    if (!isActive) return;
    for (const Ref<Transform>& moved : PostionObjects)
        if (Transform* t = moved.get()) t->setPosition(transform().position());
    const float yaw = transform().eulerAngles().y;
    for (const Ref<Transform>& turned : RotationObjects)
        if (Transform* t = turned.get()) t->setEulerAngles({0, yaw, 0});
    if (camera::FollowCameraRig* cam = rig())
        if (Transform* holder = cam->transform().parent()) holder->gameObject().setActive(false);
}

void SkyDiver::changeUi(States state) {
    if (SkyDiverUI* hud = uiController.get()) hud->ChangeUI(state);
}

void SkyDiver::FlayerEffect(bool isEffect) {
    if (GameObject* effect = flayerEffect.get()) effect->setActive(isEffect);
}

void SkyDiver::JumpAniamtion(bool on) {
    if (Animator* a = anim_.get()) a->setBool("Jump", on);
}
void SkyDiver::ParachuteAniamtion(bool on) {
    if (Animator* a = anim_.get()) a->setBool("Parachute", on);
}
void SkyDiver::GroundAnimation(bool on) {
    if (Animator* a = anim_.get()) a->setBool("Ground", on);
}
void SkyDiver::HorizontalAnimation(float x) {
    if (Animator* a = anim_.get()) a->setFloat("X", x);
}

void SkyDiver::LerpParachuteScale() {
    Transform* canopy = parachuteTransform.get();
    if (!canopy) return;
    canopy->gameObject().setActive(true);
    startScale_ = 0;
    endScale_ = canopy->localScale().x;
    canopy->setLocalScale(glm::vec3(0));
    restartRoutine("parachuteScale", parachuteScale());
}

Routine SkyDiver::parachuteScale() {
    while (Transform* canopy = parachuteTransform.get()) {
        tempTime_ += world().time().deltaTime;
        canopy->setLocalScale(glm::vec3(math::lerp(startScale_, endScale_, 2 * tempTime_)));
        if (canopy->localScale().x == endScale_) break;
        co_await nextFrame();
    }
}

}  // namespace quarn::game::Verrine::SkyDiver
