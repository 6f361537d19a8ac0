/*
 * Keeps two pairs of angles: targets that the look controls move, and shown angles that chase them
 * each update. Only yaw is written to the body's transform; pitch is left to viewRotation, which
 * adds the unsettled recoil. Scripted turns set target and shown angle together, so no easing
 * follows them.
 */
#include "kits/shooter/player/smooth_look.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/fighter/fighter_command.h"

#include <algorithm>
#include <cmath>

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<SmoothLook>("SmoothLook")
        .field("sensitivity", &SmoothLook::sensitivity)
        .field("smoothTime", &SmoothLook::smoothTime)
        .field("minimumPitch", &SmoothLook::minimumPitch)
        .field("maximumPitch", &SmoothLook::maximumPitch)
        .field("lockInput", &SmoothLook::lockInput)
        .field("recoilRecovery", &SmoothLook::recoilRecovery);
    return true;
}();
}  // namespace

glm::quat SmoothLook::viewRotation() const {
    // Yaw is applied outside pitch, so the tilt is about the body's own sideways axis. Pitch is
    // negated because a positive turn about x tips +z forward downwards, while positive pitch here
    // looks up.
    return glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(-pitch()), glm::vec3(1, 0, 0));
}

void SmoothLook::start() {
    // Takes over the heading the object was placed with; otherwise the first update would turn it
    // to yaw 0.
    const glm::vec3 forward = transform().forward();
    yaw_ = targetYaw_ = glm::degrees(std::atan2(forward.x, forward.z));
}

void SmoothLook::faceTowards(glm::vec3 point) {
    const glm::vec3 to = point - transform().position();
    // A point straight above or below has no heading, so the present one is kept.
    if (glm::length(glm::vec2(to.x, to.z)) < 1e-4f) return;
    yaw_ = targetYaw_ = glm::degrees(std::atan2(to.x, to.z));
    transform().setRotation(glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)));
}

void SmoothLook::setPitch(float degrees) {
    pitch_ = targetPitch_ = std::clamp(degrees, minimumPitch, maximumPitch);
    recoil_ = 0;
}

void SmoothLook::kick(float up, float right) {
    recoil_ += up;
    // The sideways kick moves the target itself, so unlike recoil_ it never settles back.
    targetYaw_ += right;
}

void SmoothLook::update() {
    const FighterCommand* controls = gameObject().getComponent<FighterCommand>();
    const FPSPlayer* player = gameObject().getComponent<FPSPlayer>();
    if (controls && !lockInput && !(player && (player->restarting || player->dead()))) {
        targetYaw_ += controls->lookX * lookSpeed();
        targetPitch_ += controls->lookY * lookSpeed();
    }
    targetPitch_ = std::clamp(targetPitch_, minimumPitch, maximumPitch);
    const float dt = time().deltaTime;
    // The exponential makes the easing independent of frame rate: a frame as long as smoothTime
    // closes about 63% of the gap, and two half-length frames close the same. A smoothTime of 0
    // snaps at once and avoids the division.
    const float follow = smoothTime > 0 ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
    yaw_ += (targetYaw_ - yaw_) * follow;
    pitch_ += (targetPitch_ - pitch_) * follow;
    recoil_ = std::max(0.0f, recoil_ - recoilRecovery * dt);
    transform().setRotation(glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)));
}

}  // namespace quarn::shooter
