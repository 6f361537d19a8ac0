/*
 * Works in two modes told apart by link_. While it is null, velocities are kept in the pending
 * fields and forces are folded into them or dropped; once it points at a Bullet body, motion is
 * read from and written to that body. Setting a velocity or applying a force first applies edited
 * settings through current(), then changes the body, then wakes it, since a sleeping body would
 * not move.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"
#include "engine/scene/reflection.h"

namespace quarn {

using physics_detail::BodyLink;
using physics_detail::toBt;
using physics_detail::toGlm;

// A copy is a new body with the same settings and motion; it joins the world when it becomes active.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
      useGravity(other.useGravity), isKinematic(other.isKinematic), constraints(other.constraints),
      pendingVelocity_(other.velocity()), pendingAngularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    if (auto* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void Rigidbody::onDisable() {
    if (auto* physics = world().service<PhysicsWorld>()) physics->remove(*this);
}

namespace {

// The body as Bullet should see it now: settings edited since the last step are applied first.
btRigidBody* current(BodyLink* link) {
    // Null comes back only for a null link; the callers test link_ first and so dereference the
    // result directly.
    if (!link) return nullptr;
    link->scene->applyBodySettings(*link);
    return &link->rigid();
}

}  // namespace

// The copy constructor reads through this too, so copying a live body captures its present motion
// rather than its old pending value.
glm::vec3 Rigidbody::velocity() const { return link_ ? toGlm(link_->rigid().getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::setVelocity(glm::vec3 v) {
    if (!link_) {
        pendingVelocity_ = v;
        return;
    }
    btRigidBody& r = *current(link_);
    // Bullet's setter stores the velocity as given, so the per-axis factor is applied here: (3, 2,
    // 1) with factor (0, 1, 0) becomes (0, 2, 0).
    r.setLinearVelocity(toBt(v) * r.getLinearFactor());
    r.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return link_ ? toGlm(link_->rigid().getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    if (!link_) {
        pendingAngularVelocity_ = w;
        return;
    }
    btRigidBody& r = *current(link_);
    r.setAngularVelocity(toBt(w) * r.getAngularFactor());
    r.activate(true);
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    // Tested before link_, so a force on a kinematic body is not kept as a starting velocity
    // either.
    if (isKinematic) return;
    if (!link_) {
        // Without a body only the instant modes can be kept, as a velocity to start with.
        if (mode == ForceMode::VelocityChange) pendingVelocity_ += force;
        // An impulse of 10 on mass 2 adds 5 to the velocity. The floor keeps a zero or negative
        // mass from dividing by zero or reversing the push.
        if (mode == ForceMode::Impulse) pendingVelocity_ += force / std::max(mass, 1e-4f);
        return;
    }
    btRigidBody& r = *current(link_);
    // Bullet divides forces and impulses by the mass, so the mass-independent modes multiply by it
    // first: an acceleration of 3 on mass 2 goes in as a force of 6.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: r.applyCentralForce(toBt(force)); break;
        case ForceMode::Acceleration: r.applyCentralForce(toBt(force * m)); break;
        case ForceMode::Impulse: r.applyCentralImpulse(toBt(force)); break;
        case ForceMode::VelocityChange: r.applyCentralImpulse(toBt(force * m)); break;
    }
    r.activate(true);
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    // With no live body there is no centre of mass to measure from, so the position is ignored and
    // no spin results.
    if (isKinematic || !link_) return addForce(force, mode);
    btRigidBody& r = *current(link_);
    // Bullet takes the point relative to the centre of mass, in world axes. The arm adds a torque
    // of arm cross force: (2, 0, 0) with force (0, 0, 10) gives (0, -20, 0).
    const btVector3 arm = toBt(position) - r.getCenterOfMassPosition();
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: r.applyForce(toBt(force), arm); break;
        case ForceMode::Acceleration: r.applyForce(toBt(force * m), arm); break;
        case ForceMode::Impulse: r.applyImpulse(toBt(force), arm); break;
        case ForceMode::VelocityChange: r.applyImpulse(toBt(force * m), arm); break;
    }
    r.activate(true);
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    // Unlike addForce, nothing is saved for later here: without a body a torque is dropped in
    // every mode.
    if (isKinematic || !link_) return;
    btRigidBody& r = *current(link_);
    switch (mode) {
        case ForceMode::Force: r.applyTorque(toBt(torque)); break;
        case ForceMode::Impulse: r.applyTorqueImpulse(toBt(torque)); break;
        // Mass-independent modes change the spin directly: over one step, or at once.
        case ForceMode::Acceleration:
            // An angular acceleration of 6 over a 0.02 s step adds 0.12 rad/s. Changing the
            // velocity directly bypasses the inertia, so the body's shape and mass do not matter.
            r.setAngularVelocity(r.getAngularVelocity() + toBt(torque * time().fixedDeltaTime) * r.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            r.setAngularVelocity(r.getAngularVelocity() + toBt(torque) * r.getAngularFactor());
            break;
    }
    r.activate(true);
}

void Rigidbody::movePosition(glm::vec3 position) {
    transform().setPosition(position);
    if (!link_ || isKinematic) return;  // kinematic bodies follow their transform in the next step
    btRigidBody& r = link_->rigid();
    btTransform pose = r.getWorldTransform();
    // The origin is read back from the transform, so body and object agree; the body's rotation is
    // left as it was.
    pose.setOrigin(toBt(transform().position()));
    r.setWorldTransform(pose);
    // Bullet keeps a separate interpolation pose from which it feeds motion states; without this
    // it would still hold the old place.
    r.setInterpolationWorldTransform(pose);
    r.activate(true);
    link_->object.pose = physics_detail::poseOf(transform());
}

// Mirrors movePosition: the body keeps its origin and only the rotation is replaced.
void Rigidbody::moveRotation(glm::quat rotation) {
    transform().setRotation(rotation);
    if (!link_ || isKinematic) return;
    btRigidBody& r = link_->rigid();
    btTransform pose = r.getWorldTransform();
    pose.setRotation(toBt(transform().rotation()));
    r.setWorldTransform(pose);
    r.setInterpolationWorldTransform(pose);
    r.activate(true);
    link_->object.pose = physics_detail::poseOf(transform());
}

glm::vec3 Rigidbody::position() const {
    return link_ ? toGlm(link_->rigid().getWorldTransform().getOrigin()) : transform().position();
}

// A body that merely wants to deactivate is still simulated and does not count; neither does a
// missing body.
bool Rigidbody::isSleeping() const { return link_ && link_->rigid().getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
    if (link_) link_->rigid().activate(true);
}

namespace {
const bool registered = [] {
    reflectComponent<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints);
    return true;
}();
}  // namespace

}  // namespace quarn
