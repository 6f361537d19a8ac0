/*
 * Swaps the game's view to its own camera while enabled and hands it back when disabled. follow()
 * sets the target and views before enabling, since takeOverView() runs from onEnable. Once a frame
 * lateUpdate() either copies a seat's pose or calls trail(), which eases towards a point behind
 * the car. The flag placed_ links these paths: while it is false, the next trailing frame jumps
 * into place instead of gliding.
 */
#include "kits/vehicle/chase_camera.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/driver_orbit.h"

#include <cmath>

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<ChaseCamera>("ChaseCamera")
        .field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("lookHeight", &ChaseCamera::lookHeight)
        .field("lookAhead", &ChaseCamera::lookAhead)
        .field("followTime", &ChaseCamera::followTime)
        .field("turnSpeed", &ChaseCamera::turnSpeed)
        .field("views", &ChaseCamera::views)
        .field("view", &ChaseCamera::view);
    return true;
}();

// Degrees from +z towards +x: forward (1, 0, 0) gives 90. trail() turns it back with (sin, cos),
// so both must keep this convention.
float bearingOf(glm::vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

}  // namespace

void ChaseCamera::follow(Car& car) {
    target = &car.transform();
    views = car.cameraViews;
    // 0 is the trailing view and 1 to the count are the car's own, so a view equal to the count is
    // valid.
    if (view > alternativeViewCount()) view = 0;
    placed_ = false;
    setEnabled(true);
}

void ChaseCamera::stop() { setEnabled(false); }

void ChaseCamera::onEnable() { takeOverView(true); }
void ChaseCamera::onDisable() { takeOverView(false); }

// One view at a time: drawing the player's camera under this one would cost a second full frame.
void ChaseCamera::takeOverView(bool take) {
    Camera* own = gameObject().getComponent<Camera>();
    AudioListener* ear = gameObject().getComponent<AudioListener>();
    if (take) {
        if (Camera* main = Camera::main(world()); main && main != own) {
            replacedCamera_ = main;
            replacedEar_ = main->gameObject().getComponent<AudioListener>();
            main->setEnabled(false);
            if (AudioListener* other = replacedEar_.get()) other->setEnabled(false);
        }
    } else {
        // Either may have been destroyed during the drive, so both are looked up again through
        // their refs.
        if (Camera* main = replacedCamera_.get()) main->setEnabled(true);
        if (AudioListener* other = replacedEar_.get()) other->setEnabled(true);
        replacedCamera_.reset();
        replacedEar_.reset();
    }
    if (own) own->setEnabled(take);
    if (ear) ear->setEnabled(take);
}

void ChaseCamera::lateUpdate() {
    const Transform* car = target.get();
    if (!car) return;
    // setSwitch() stores any index, so the range is checked here: with two views, 2 reads
    // views[1], while 3 trails. A vanished seat also falls through to trailing.
    if (view > 0 && view <= alternativeViewCount()) {
        if (const Transform* seat = views[view - 1].get()) {
            transform().setPosition(seat->position());
            transform().setRotation(seat->rotation());
            placed_ = false;
            return;
        }
    }
    trail(*car, time().deltaTime);
}

// The view swings round behind the car at its own pace, so a slide or a sharp turn shows the car's
// flank for a moment instead of whipping the whole picture round.
void ChaseCamera::trail(const Transform& car, float dt) {
    const Rigidbody* body = car.gameObject().getComponent<Rigidbody>();
    const glm::vec3 motion = body ? body->velocity() : glm::vec3(0);
    const float carBearing = bearingOf(car.forward());
    const DriverOrbit* orbit = world().findObjectOfType<DriverOrbit>();
    const float yaw = orbit ? orbit->yaw() : 0.0f, pitch = orbit ? orbit->pitch() : 0.0f;
    if (!placed_) heading_ = carBearing;
    // The exponential share keeps the swing independent of frame rate: at turnSpeed 4 half the gap
    // closes in about 0.17 s.
    heading_ = math::lerpAngle(heading_, carBearing, 1.0f - std::exp(-turnSpeed * dt));
    // The player's yaw is added after smoothing and kept out of heading_, so it never disturbs the
    // swing behind the car.
    const float bearing = glm::radians(heading_ + yaw);
    const glm::vec3 back = -glm::vec3(std::sin(bearing), 0, std::cos(bearing));
    // At distance 7 a pitch of 30 lifts the view 3.5 m.
    const float rise = std::sin(glm::radians(pitch)) * distance;
    const glm::vec3 focus = car.position() + glm::vec3(0, lookHeight, 0) + motion * lookAhead;
    const glm::vec3 wanted = car.position() + back * distance + glm::vec3(0, height + rise, 0);
    glm::vec3 at = placed_ ? math::smoothDamp(transform().position(), wanted, velocity_, followTime, 1e6f, dt) : wanted;
    placed_ = true;
    transform().setPosition(at);
    transform().lookAt(focus);
}

}  // namespace quarn::vehicle
