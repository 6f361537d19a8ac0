/*
 * Turns the fighter's controls into capsule motion. update() latches jump presses, and
 * fixedUpdate() either advances a climb or walks: it settles the stance, steers the horizontal
 * velocity, applies jump and gravity, then lets the motor move the feet. feet_ is the working
 * position, written to the transform at the end of a step, and previousFeet_ keeps the step's
 * start so that the eye can blend between them. The ground contact found by one step decides the
 * acceleration, jumping and snapping of the next.
 */
#include "kits/shooter/player/fps_movement.h"

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/shooter_events.h"

#include <algorithm>
#include <cmath>

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<FPSMovement>("FPSMovement")
        .field("walkSpeed", &FPSMovement::walkSpeed)
        .field("sprintSpeed", &FPSMovement::sprintSpeed)
        .field("crouchSpeed", &FPSMovement::crouchSpeed)
        .field("proneSpeed", &FPSMovement::proneSpeed)
        .field("jumpHeight", &FPSMovement::jumpHeight)
        .field("crouchJumpHeight", &FPSMovement::crouchJumpHeight)
        .field("standingHeight", &FPSMovement::standingHeight)
        .field("crouchingHeight", &FPSMovement::crouchingHeight)
        .field("proneHeight", &FPSMovement::proneHeight)
        .field("radius", &FPSMovement::radius)
        .field("stepHeight", &FPSMovement::stepHeight)
        .field("slopeLimit", &FPSMovement::slopeLimit)
        .field("gravity", &FPSMovement::gravity)
        .field("groundAcceleration", &FPSMovement::groundAcceleration)
        .field("groundBraking", &FPSMovement::groundBraking)
        .field("airAcceleration", &FPSMovement::airAcceleration)
        .field("strideLength", &FPSMovement::strideLength)
        .field("walkNoise", &FPSMovement::walkNoise)
        .field("sprintNoise", &FPSMovement::sprintNoise)
        .field("crouchNoise", &FPSMovement::crouchNoise)
        .field("footstepClip", &FPSMovement::footstepClip)
        .field("footstepVolume", &FPSMovement::footstepVolume)
        .field("sprintActive", &FPSMovement::sprintActive);
    return true;
}();

// What the player's capsule walks on and bumps into: the world and the characters.
constexpr LayerMask kWalkLayers = layerBit(layers::World) | layerBit(layers::Characters);
// Length of a whole climb: the first 60 percent (0.33 s) lifts, the remaining 0.22 s carries the
// feet across.
constexpr float kClimbSeconds = 0.55f;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
}  // namespace

MotorSettings FPSMovement::settings(float height) const {
    MotorSettings s;
    // A capsule cannot be lower than twice its radius, so at the prone height of 0.6 the radius
    // shrinks from 0.35 to 0.3.
    s.radius = std::min(radius, height * 0.5f);
    s.height = height;
    s.stepHeight = stepHeight;
    s.slopeLimit = slopeLimit;
    s.solid = kWalkLayers;
    return s;
}

void FPSMovement::start() {
    feet_ = previousFeet_ = transform().position();
    height_ = standingHeight;
    fitCollider();
}

// Back on after something else carried the body: the legs start from where it was left.
void FPSMovement::onEnable() { feet_ = previousFeet_ = transform().position(); }

void FPSMovement::update() {
    const FPSPlayer* player = gameObject().getComponent<FPSPlayer>();
    const FighterCommand* controls = gameObject().getComponent<FighterCommand>();
    // Latched until the next walk, since a frame may pass without a fixed step and the press would
    // be lost.
    if (controls && controls->jumpPress && !(player && (player->restarting || player->dead()))) jumpQueued_ = true;
}

glm::vec3 FPSMovement::eyePosition() const {
    const glm::vec3 eyeAboveFeet(0, height_ - eyeBelowTop, 0);
    // With the legs switched off something else carries the body (an auto-walk): the eye goes with it.
    if (!isActiveAndEnabled()) return transform().position() + eyeAboveFeet;
    const Time& t = time();
    // The fraction of a fixed step elapsed since the last one: 0.005 s into a 0.02 s step gives
    // 0.25, a quarter of the way from the previous feet to the current ones. The view therefore
    // trails the body by up to one step.
    const float alpha = t.fixedDeltaTime > 0
                            ? std::clamp(float((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f)
                            : 1.0f;
    return glm::mix(previousFeet_, feet_, alpha) + eyeAboveFeet;
}

// Both positions are set together so that the eye does not glide across from the old place, and a
// climb under way is dropped so that it cannot pull the body back.
void FPSMovement::teleport(glm::vec3 feet) {
    feet_ = previousFeet_ = feet;
    velocity_ = glm::vec3(0);
    climb_.active = false;
    transform().setPosition(feet);
}

void FPSMovement::climbTo(glm::vec3 top) {
    // A repeated request must not restart the climb from its beginning.
    if (climb_.active) return;
    climb_ = {true, feet_, top, 0};
    velocity_ = glm::vec3(0);
}

Stance FPSMovement::wantedStance(const FighterCommand* controls) const {
    // Without controls the stance is kept, so a player who dies lying down stays down.
    if (!controls) return stance_;
    if (controls->proneHold) return Stance::Prone;
    if (controls->crouchHold) return Stance::Crouching;
    return Stance::Standing;
}

void FPSMovement::changeStance(Stance wanted, const CharacterMotor& motor) {
    auto heightOf = [&](Stance s) {
        return s == Stance::Prone ? proneHeight : s == Stance::Crouching ? crouchingHeight : standingHeight;
    };
    // Rising needs head room; a low ceiling keeps the player down.
    if (heightOf(wanted) > heightOf(stance_) && !motor.fits(feet_, heightOf(wanted))) {
        // From prone under a ceiling with room for 1.15 m but not 1.8 m, the player rises to a
        // crouch instead of staying flat.
        if (wanted == Stance::Standing && stance_ == Stance::Prone && motor.fits(feet_, crouchingHeight))
            wanted = Stance::Crouching;
        else
            wanted = stance_;
    }
    stance_ = wanted;
    // The stance, and with it the speed, changes at once while the height follows gradually:
    // standing to crouching covers 0.65 m at 5 m/s, about 0.13 s.
    height_ = math::moveTowards(height_, heightOf(stance_), stanceChangeSpeed * time().deltaTime);
}

float FPSMovement::speedFor(const FighterCommand* controls) const {
    if (stance_ == Stance::Prone) return proneSpeed;
    if (stance_ == Stance::Crouching) return crouchSpeed;
    return sprintActive ? sprintSpeed : walkSpeed;
}

void FPSMovement::fixedUpdate() {
    const float dt = time().deltaTime;
    const glm::vec3 now = transform().position();
    if (glm::distance(now, feet_) > 1e-4f) feet_ = now;  // moved from outside: a spawn or a restart
    // Taken after any outside move, so the eye does not blend across it, and before the climb
    // branch, so climbs are smoothed as well.
    previousFeet_ = feet_;
    if (climb_.active) {
        stepClimb(dt);
        return;
    }
    const FPSPlayer* player = gameObject().getComponent<FPSPlayer>();
    const FighterCommand* controls = gameObject().getComponent<FighterCommand>();
    if (player && (player->restarting || player->dead())) controls = nullptr;
    walk(controls, dt);
}

void FPSMovement::walk(const FighterCommand* controls, float dt) {
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!physics) return;
    changeStance(wantedStance(controls), CharacterMotor(*physics, settings(height_)));
    // Built anew because changeStance() may just have altered height_; the first motor served only
    // its head-room tests.
    const CharacterMotor motor(*physics, settings(height_));
    fitCollider();

    glm::vec3 wish{0};
    if (controls) {
        glm::vec3 forward = transform().forward(), right = transform().right();
        forward.y = right.y = 0;
        wish = right * controls->moveX + forward * controls->moveY;
        // Only lengths above 1 are cut, so a diagonal (1, 1) is no faster than straight ahead,
        // while a half-pushed stick still walks slowly.
        if (glm::length(wish) > 1) wish = glm::normalize(wish);
    }
    sprintActive = controls && controls->sprintHold && controls->moveY > 0.1f && stance_ == Stance::Standing;

    const glm::vec2 target = flat(wish) * speedFor(controls);
    glm::vec2 horizontal = flat(velocity_);
    // On the ground, speeding up and slowing down have their own rates. From rest, with 0.02 s
    // steps, 55 m/s² adds 1.1 m/s each step, so the 4.2 m/s walk is reached on the fourth.
    const float rate = !grounded_                                           ? airAcceleration
                       : glm::length(target) >= glm::length(horizontal) ? groundAcceleration
                                                                           : groundBraking;
    const glm::vec2 change = target - horizontal;
    const float step = rate * dt;
    // Taking the target itself when it is within one step prevents overshoot and avoids
    // normalising a zero change.
    horizontal = glm::length(change) <= step ? target : horizontal + glm::normalize(change) * step;
    velocity_.x = horizontal.x, velocity_.z = horizontal.y;

    bool jumped = false;
    if (jumpQueued_ && grounded_ && stance_ != Stance::Prone) {
        const float rise = stance_ == Stance::Crouching ? crouchJumpHeight : jumpHeight;
        // The launch speed whose rise under this gravity is the wanted height: 22 m/s² and 1.1 m
        // give about 6.96 m/s.
        velocity_.y = std::sqrt(2 * gravity * rise);
        jumped = true;
    }
    // Cleared even when unused, so a press made in mid-air does not fire on landing.
    jumpQueued_ = false;
    if (!grounded_ || jumped) velocity_.y -= gravity * dt;
    else velocity_.y = 0;

    // Snapping is off on the step that jumps, or the motor could pull the capsule straight back to
    // the ground.
    const MotorResult moved = motor.move(feet_, velocity_ * dt, grounded_, grounded_ && !jumped);
    if (moved.hitCeiling && velocity_.y > 0) velocity_.y = 0;
    // What a wall took off the walk is gone, so nothing pushes back out when it ends.
    const glm::vec2 went = flat(moved.feet - feet_) / dt;
    // Only a slower result is taken over, so a push from the motor adds no walking speed.
    if (glm::length(went) < glm::length(horizontal)) velocity_.x = went.x, velocity_.z = went.y;
    grounded_ = moved.grounded;
    if (grounded_ && velocity_.y < 0) velocity_.y = 0;
    if (grounded_) footstep(glm::length(flat(moved.feet - feet_)));
    feet_ = moved.feet;
    transform().setPosition(feet_);
}

void FPSMovement::stepClimb(float dt) {
    climb_.t = std::min(1.0f, climb_.t + dt / kClimbSeconds);
    // Up first, then over the edge.
    const float up = std::min(1.0f, climb_.t / 0.6f);
    // At t = 0.3 the feet are halfway up and have not moved across; at t = 0.8 they are at full
    // height and halfway over.
    const float over = std::max(0.0f, (climb_.t - 0.6f) / 0.4f);
    const float lift = climb_.top.y + 0.05f;
    glm::vec3 feet{glm::mix(climb_.from.x, climb_.top.x, over), glm::mix(climb_.from.y, lift, up),
                   glm::mix(climb_.from.z, climb_.top.z, over)};
    if (climb_.t >= 1) {
        climb_.active = false;
        // The climb moves the feet without any collision test, so it may end inside something and
        // has to be pushed out.
        if (const PhysicsWorld* physics = world().service<PhysicsWorld>())
            feet = CharacterMotor(*physics, settings(height_)).depenetrate(feet);
        // The next walk looks for the ground itself. A jump queued during the climb is dropped
        // there, since jumping needs grounded_.
        grounded_ = false;
    }
    feet_ = feet;
    transform().setPosition(feet_);
}

void FPSMovement::footstep(float travelled) {
    // Counts down the distance walked on the ground: sprinting at 7 m/s covers 0.14 m in a 0.02 s
    // step, so a 2.2 m stride ends on the 16th.
    strideLeft_ -= travelled;
    if (strideLeft_ > 0) return;
    strideLeft_ = strideLength;
    // The countdown starts at zero, so a player who spawns standing still gets here at once; this
    // keeps that first step silent.
    if (travelled <= 0) return;
    ++footsteps_;
    const float reach = stance_ != Stance::Standing ? crouchNoise : sprintActive ? sprintNoise : walkNoise;
    if (auto* source = gameObject().getComponent<AudioSource>(); source && !footstepClip.empty())
        source->playOneShot(footstepClip, stance_ != Stance::Standing ? footstepVolume * 0.4f : footstepVolume);
    // Raised even without an audio source or clip, so listeners do not depend on the sound being
    // played.
    ShooterEvents::of(world()).noises.invoke(feet_, reach, &transform());
}

void FPSMovement::fitCollider() {
    auto* capsule = gameObject().getComponent<CapsuleCollider>();
    if (!capsule) return;
    const float r = std::min(radius, height_ * 0.5f);
    // Leaves the collider alone for differences too small to matter, so its height may be off by
    // just under 1 cm.
    if (std::abs(capsule->height - height_) < 0.01f && std::abs(capsule->radius - r) < 1e-4f) return;
    capsule->height = height_;
    capsule->radius = r;
    // Centred at half the height, which keeps the capsule's bottom at the feet in every stance.
    capsule->center = glm::vec3(0, height_ * 0.5f, 0);
}

}  // namespace quarn::shooter
