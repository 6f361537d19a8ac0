/*
 * Lets a game object drive as a Bullet raycast vehicle. Wheels and tuning are plain data on the
 * component, while controls and Bullet objects live in a VehicleLink it owns and the physics scene
 * fills. Enabling only registers the vehicle; the scene builds it during a step once the chassis
 * body exists. Setters store values in the link for the next step, and wheel queries read the
 * Bullet vehicle or fall back when there is none.
 */
#include "engine/physics/raycast_vehicle.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"
#include "engine/scene/reflection.h"

namespace quarn {

using physics_detail::toGlm;
using physics_detail::VehicleLink;

RaycastVehicle::RaycastVehicle() : link_(std::make_unique<VehicleLink>()) { link_->vehicle = this; }

// A copy has the same wheels and tuning, with its controls released.
RaycastVehicle::RaycastVehicle(const RaycastVehicle& other)
    : Component(other), wheels(other.wheels), tuning(other.tuning), link_(std::make_unique<VehicleLink>()) {
    // The link must point to the copy, not to the source, or the scene would build the vehicle on
    // the wrong object.
    link_->vehicle = this;
}

RaycastVehicle::~RaycastVehicle() = default;

void RaycastVehicle::onEnable() {
    if (auto* physics = world().service<PhysicsWorld>()) physics->add(*this);
}

void RaycastVehicle::onDisable() {
    if (auto* physics = world().service<PhysicsWorld>()) physics->remove(*this);
}

namespace {

// An index outside the wheels is ignored. The list grows on first use, with zeros for the others:
// setting wheel 2 of 4 to 50 on an empty list gives 0, 0, 50, 0.
void setControl(std::vector<float>& values, int wheel, float value, int wheelCount) {
    if (wheel < 0 || wheel >= wheelCount) return;
    if (values.size() < static_cast<std::size_t>(wheelCount)) values.resize(wheelCount, 0.0f);
    values[wheel] = value;
}

}  // namespace

void RaycastVehicle::setEngineForce(int wheel, float force) { setControl(link_->engineForce, wheel, force, wheelCount()); }
void RaycastVehicle::setBrake(int wheel, float brake) { setControl(link_->brake, wheel, brake, wheelCount()); }
void RaycastVehicle::setSteering(int wheel, float radians) { setControl(link_->steering, wheel, radians, wheelCount()); }

bool RaycastVehicle::wheelTouchesGround(int wheel) const {
    const auto* raycast = link_->raycast.get();
    if (!raycast || wheel < 0 || wheel >= raycast->getNumWheels()) return false;
    return raycast->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

glm::vec3 RaycastVehicle::wheelPosition(int wheel) const {
    auto* raycast = link_->raycast.get();
    // Before the vehicle is built, a valid wheel is placed at its connection point, without
    // suspension travel; a bad index gives the object's own position.
    if (!raycast || wheel < 0 || wheel >= raycast->getNumWheels()) {
        return wheel >= 0 && wheel < wheelCount() ? transform().transformPoint(wheels[wheel].connectionPoint)
                                                  : transform().position();
    }
    // Bullet computes the wheel's pose on request, here from the chassis's current transform, as
    // false turns interpolation off.
    raycast->updateWheelTransform(wheel, false);
    return toGlm(raycast->getWheelInfo(wheel).m_worldTransform.getOrigin());
}

glm::quat RaycastVehicle::wheelRotation(int wheel) const {
    auto* raycast = link_->raycast.get();
    if (!raycast || wheel < 0 || wheel >= raycast->getNumWheels()) return transform().rotation();
    raycast->updateWheelTransform(wheel, false);
    return toGlm(raycast->getWheelInfo(wheel).m_worldTransform.getRotation());
}

float RaycastVehicle::wheelGrip(int wheel) const {
    const auto* raycast = link_->raycast.get();
    // Full grip is the answer when nothing is known about the wheel, so callers see no skid.
    if (!raycast || wheel < 0 || wheel >= raycast->getNumWheels()) return 1.0f;
    return raycast->getWheelInfo(wheel).m_skidInfo;
}

float RaycastVehicle::speedKmHour() const { return link_->raycast ? link_->raycast->getCurrentSpeedKmHour() : 0.0f; }

namespace {
// Runs during static initialization; the constant exists only to make the registration happen.
const bool registered = [] {
    reflectRecord<WheelSettings>("WheelSettings")
        .field("connectionPoint", &WheelSettings::connectionPoint)
        .field("radius", &WheelSettings::radius)
        .field("suspensionRestLength", &WheelSettings::suspensionRestLength)
        .field("front", &WheelSettings::front);
    reflectRecord<VehicleTuning>("VehicleTuning")
        .field("suspensionStiffness", &VehicleTuning::suspensionStiffness)
        .field("suspensionCompression", &VehicleTuning::suspensionCompression)
        .field("suspensionDamping", &VehicleTuning::suspensionDamping)
        .field("maxSuspensionTravelCm", &VehicleTuning::maxSuspensionTravelCm)
        .field("frictionSlip", &VehicleTuning::frictionSlip)
        .field("maxSuspensionForce", &VehicleTuning::maxSuspensionForce)
        .field("rollInfluence", &VehicleTuning::rollInfluence);
    reflectComponent<RaycastVehicle>("RaycastVehicle")
        .field("wheels", &RaycastVehicle::wheels)
        .field("tuning", &RaycastVehicle::tuning);
    return true;
}();
}  // namespace

}  // namespace quarn
