/*
 * Each update of an awake chassis runs the Bullet vehicle, compares the new pose with the one
 * stored last time and counts consecutive still steps until the body is put to sleep. The controls
 * are kept in Bullet's own wheel data, which the idle test reads and new controls are compared
 * against.
 */
#include "engine/physics/parking_vehicle.h"

namespace quarn::physics_detail {

namespace {

// A parked car's chassis still shifts by float noise each step; it counts as still below these.
constexpr btScalar kStillShift = 2e-4f;   // metres per step
constexpr btScalar kStillTurn = 2e-4f;    // radians per step
constexpr int kStepsToPark = 50;          // a second at the usual step length

// A wheel past the end of the list reads as 0, so an empty list releases that control on all
// wheels.
float at(const std::vector<float>& values, int wheel) {
    return wheel < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(wheel)] : 0.0f;
}

bool barelyMoved(const btTransform& now, const btTransform& before) {
    const btScalar turn = now.getRotation().angleShortestPath(before.getRotation());
    return (now.getOrigin() - before.getOrigin()).length2() < kStillShift * kStillShift && turn < kStillTurn;
}

}  // namespace

bool ParkingVehicle::idle() const {
    // Brake and steering don't count, so a car held by its brakes can still park.
    for (int w = 0; w < vehicle_.getNumWheels(); ++w)
        if (vehicle_.getWheelInfo(w).m_engineForce != 0) return false;
    return true;
}

void ParkingVehicle::updateAction(btCollisionWorld* world, btScalar step) {
    btRigidBody& chassis = *vehicle_.getRigidBody();
    if (!chassis.isActive()) return;  // parked: its wheels keep what they last found
    vehicle_.updateAction(world, step);
    const btTransform now = chassis.getWorldTransform();
    // One moving or powered step restarts the count. Drift is measured per step, not in total:
    // 0.0001 m each step still parks after 50 steps, 5 mm on.
    stillSteps_ = idle() && barelyMoved(now, last_) ? stillSteps_ + 1 : 0;
    last_ = now;
    if (stillSteps_ < kStepsToPark) return;
    stillSteps_ = 0;
    chassis.setLinearVelocity(btVector3(0, 0, 0));
    chassis.setAngularVelocity(btVector3(0, 0, 0));
    chassis.setActivationState(ISLAND_SLEEPING);
}

void ParkingVehicle::applyControls(const std::vector<float>& engineForce, const std::vector<float>& brake,
                                   const std::vector<float>& steering) {
    bool changed = false;
    for (int w = 0; w < vehicle_.getNumWheels(); ++w) {
        const btWheelInfo& wheel = vehicle_.getWheelInfo(w);
        // Compare before the setters below overwrite the held values.
        changed = changed || wheel.m_engineForce != at(engineForce, w) || wheel.m_brake != at(brake, w) ||
                  wheel.m_steering != at(steering, w);
        vehicle_.applyEngineForce(at(engineForce, w), w);
        vehicle_.setBrake(at(brake, w), w);
        vehicle_.setSteeringValue(at(steering, w), w);
    }
    // Without waking, updateAction would keep returning early and the new controls would have no
    // effect.
    if (changed && !vehicle_.getRigidBody()->isActive()) vehicle_.getRigidBody()->activate(true);
}

}  // namespace quarn::physics_detail
