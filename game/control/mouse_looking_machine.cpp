/*
 * Turns finger drags into yaw and pitch. update picks the touch through one of the two zone scans,
 * dragStep adds the finger's movement to the angles kept from the last applied frame, and
 * applyRotation writes the limited result to the transforms. The temp angles are saved at the end
 * of update, so a frame that returns early leaves them as they were. controllerPositionTemp trails
 * behind the finger, and the remaining gap is what makes the view glide. The scans use the Input
 * service unchecked and rely on the test in update.
 */
#include "game/control/mouse_looking_machine.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<MouseLookingMachine>("MouseLookingMachine")
        .field("sensitivityX", &MouseLookingMachine::sensitivityX)
        .field("sensitivityY", &MouseLookingMachine::sensitivityY)
        .field("minimumX", &MouseLookingMachine::minimumX)
        .field("maximumX", &MouseLookingMachine::maximumX)
        .field("minimumY", &MouseLookingMachine::minimumY)
        .field("maximumY", &MouseLookingMachine::maximumY)
        .field("delayMouse", &MouseLookingMachine::delayMouse)
        .field("leftTouch", &MouseLookingMachine::leftTouch)
        .field("bothAxis", &MouseLookingMachine::bothAxis)
        .field("rotationX", &MouseLookingMachine::rotationX)
        .field("rotationY", &MouseLookingMachine::rotationY)
        .field("originalRotation", &MouseLookingMachine::originalRotation)
        .field("Rotation", &MouseLookingMachine::Rotation)
        .field("dir", &MouseLookingMachine::dir)
        .field("forRoot", &MouseLookingMachine::forRoot)
        .field("machineId", &MouseLookingMachine::machineId)
        .field("Cam", &MouseLookingMachine::Cam)
        .method("Stun", &MouseLookingMachine::Stun);
    return true;
}();

// The share of the gap to the finger closed per frame. After a jump of 10 pixels, a finger at rest
// still gives steps of 10, 6 and 3.6 at 0.4, but 10, 5 and 2.5 at 0.5.
constexpr float kLeftZoneFollow = 0.4f, kRightZoneFollow = 0.5f;
constexpr float kStunDecay = 20;        // a twentieth of the stun wears off each frame
constexpr float kCameraFollowRate = 4.5f;

bool ended(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

float MouseLookingMachine::ClampAngle(float angle, float min, float max) {
    // Takes off a single turn before limiting: 370 becomes 10, while 800 becomes 440 and ends at
    // the maximum.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return glm::clamp(angle, min, max);
}

void MouseLookingMachine::start() {
    // OR-ed in, so constraints already set on the body survive.
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->constraints |= RigidbodyConstraints::FreezeRotation;
    if (Rotation) originalRotation = Rotation->transform().rotation();
}

glm::vec2 MouseLookingMachine::fingerPosition(const Touch& touch) const {
    const Input* input = gameObject().world().service<Input>();
    const float height = input ? static_cast<float>(input->screenSize().y) : 0;
    return {touch.position.x, height - touch.position.y};
}

void MouseLookingMachine::dragStep(const Touch& touch, float follow) {
    const float dt = time().deltaTime;
    const glm::vec2 next = fingerPosition(touch);
    const glm::vec2 delta = next - controllerPositionTemp;
    // Starts from the saved angle, not from rotationX, so a step that was not applied is replaced
    // by the next drag instead of being added to it.
    rotationX = rotationXtemp + delta.x * sensitivityX * dt;
    rotationY = rotationYtemp + dt * sensitivityY * delta.y * static_cast<float>(dir);
    controllerPositionTemp = glm::mix(controllerPositionTemp, next, follow);
    controllerPositionNext = next;
}

void MouseLookingMachine::startTracking(const Touch& touch, int trackedIndex) {
    // Both positions start on the finger, so the first drag step measures from here and not from
    // where an earlier finger was.
    controllerPositionNext = controllerPositionTemp = fingerPosition(touch);
    index = trackedIndex;
}

bool MouseLookingMachine::scanLeftZone() {
    const auto& touches = gameObject().world().service<Input>()->touches();
    const int width = gameObject().world().service<Input>()->screenSize().x;
    // On a screen 1920 wide this is 960 plus about 582, so the zone reaches to roughly x = 1542.
    const float limit = static_cast<float>(width / 2) + static_cast<float>(width) / 3.3f;
    const int count = static_cast<int>(touches.size());
    for (int i = 0; i < count; ++i) {
        const Touch& touch = touches[i];
        if (touch.position.x > limit) continue;
        if (touch.phase == TouchPhase::Began) return startTracking(touch, i), true;
        // index is a place in the touch list, not a finger's identity. The first touch inside the
        // zone decides the frame, whether or not it is the tracked one.
        if (i != index) return true;
        dragStep(touch, kLeftZoneFollow);
        if (!ended(touch)) return true;
        // The tracked finger lifted: carry on with the one still down, without a jump of the view.
        if (count == 2 && index == 0) startTracking(touches[1], 0);
        else if (count == 1) startTracking(touches[0], 0);
        else return true;
        return false;
    }
    return true;
}

void MouseLookingMachine::scanRightZone() {
    const auto& touches = gameObject().world().service<Input>()->touches();
    const int width = gameObject().world().service<Input>()->screenSize().x;
    // At a width of 1920 the zone starts at 960 - 320 = 640. The first touch found there is used,
    // without regard to index.
    const float limit = static_cast<float>(width / 2 - width / 6);
    for (const Touch& touch : touches) {
        if (touch.position.x < limit) continue;
        if (touch.phase == TouchPhase::Began) controllerPositionNext = controllerPositionTemp = fingerPosition(touch);
        else dragStep(touch, kRightZoneFollow);
        return;
    }
}

void MouseLookingMachine::update() {
    const Input* input = gameObject().world().service<Input>();
    if (!input) return;
    if (input->touchCount() == 0) index = -1;
    sensitivityY = sensitivityX;
    stunY -= stunY / kStunDecay;
    if (leftTouch) {
        if (!scanLeftZone()) return;
    } else {
        scanRightZone();
    }
    // When a finger leaves, the list shortens and the remaining one can move to place 0 while
    // index still says 1. Restarting at its present position avoids measuring from an old point.
    if (input->touchCount() == 1 && index != 0) startTracking(input->touches()[0], 0);
    // A full turn restarts at zero, so with the default limits of -360 and 360 the yaw can go
    // round without stopping.
    if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    applyRotation();
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
}

void MouseLookingMachine::applyRotation() {
    const glm::quat yaw = math::angleAxis(rotationX, {0, 1, 0});
    // The stun is added after rotationY was limited and is never stored in it, so it can pass the
    // pitch limits and leaves the aim unchanged once it fades. The minus sign and the negative
    // axis cancel out.
    const glm::quat pitch = math::angleAxis(-(rotationY + stunY), {-1, 0, 0});
    if (bothAxis) {
        transform().setLocalRotation(originalRotation * yaw * pitch);
        if (Cam) {
            Transform& camera = Cam->transform();
            // Uses the rotation set just above, so the order matters. At 60 frames per second the
            // weight is 4.5 / 60 = 0.075 of the remaining turn.
            camera.setRotation(math::slerp(camera.rotation(), transform().rotation(), time().deltaTime * kCameraFollowRate));
        }
        return;
    }
    // The turn is split here: pitch on this object, yaw on forRoot. Without a forRoot the yaw is
    // not shown.
    transform().setLocalRotation(originalRotation * pitch);
    if (forRoot) forRoot->setLocalRotation(originalRotation * yaw);
}

}  // namespace quarn::game
