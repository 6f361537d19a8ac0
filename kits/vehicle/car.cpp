/*
 * Each physics step turns the driver's command into engine force, brake and steering for the
 * wheels of the ray-cast vehicle, and into air drag on the rigid body. fixedUpdate reads the
 * command before it drives, so the drivetrain steps with the current pedals and any shift just
 * asked for. The drivetrain answers with a wheel torque and a brake share, which are spread over
 * the wheels. lateUpdate then copies the wheels' poses onto the model's parts. Without a ray-cast
 * vehicle nothing is driven and the speed reads 0.
 */
#include "kits/vehicle/car.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/model/model_renderer.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/fighter/fighter_command.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectRecord<TorquePoint>("TorquePoint").field("rpm", &TorquePoint::rpm).field("torque", &TorquePoint::torque);
    reflectRecord<EngineSettings>("EngineSettings")
        .field("idleRpm", &EngineSettings::idleRpm)
        .field("redlineRpm", &EngineSettings::redlineRpm)
        .field("torqueCurve", &EngineSettings::torqueCurve)
        .field("freeRevRate", &EngineSettings::freeRevRate)
        .field("engineBraking", &EngineSettings::engineBraking);
    reflectRecord<GearboxSettings>("GearboxSettings")
        .field("ratios", &GearboxSettings::ratios)
        .field("reverseRatio", &GearboxSettings::reverseRatio)
        .field("finalDrive", &GearboxSettings::finalDrive)
        .field("efficiency", &GearboxSettings::efficiency)
        .field("shiftUpRpm", &GearboxSettings::shiftUpRpm)
        .field("shiftDownRpm", &GearboxSettings::shiftDownRpm)
        .field("shiftTime", &GearboxSettings::shiftTime)
        .field("standingKmh", &GearboxSettings::standingKmh);
    reflectRecord<CarWheel>("CarWheel").field("part", &CarWheel::part).field("driven", &CarWheel::driven);
    reflectComponent<Car>("Car")
        .field("driver", &Car::driver)
        .field("engine", &Car::engine)
        .field("gearbox", &Car::gearbox)
        .field("automaticGears", &Car::automaticGears)
        .field("wheelParts", &Car::wheelParts)
        .field("maxSteerAngle", &Car::maxSteerAngle)
        .field("steerFalloffKmh", &Car::steerFalloffKmh)
        .field("brakeForce", &Car::brakeForce)
        .field("handBrakeForce", &Car::handBrakeForce)
        .field("dragCoefficient", &Car::dragCoefficient)
        .field("rollingResistance", &Car::rollingResistance)
        .field("seat", &Car::seat)
        .field("exitPoint", &Car::exitPoint)
        .field("cameraViews", &Car::cameraViews);
    return true;
}();

// Grip below this on any wheel in contact is a slide the tyres are heard for.
constexpr float kSkidGrip = 0.6f;

}  // namespace

void Car::awake() {
    drivetrain_ = Drivetrain(engine, gearbox);
    // Must follow the construction above, because assigning a new Drivetrain replaces any mode set
    // earlier. The field is read only here, so changing it later does not switch the box by
    // itself.
    drivetrain_.setAutomatic(automaticGears);
}

RaycastVehicle* Car::raycastVehicle() const { return gameObject().getComponent<RaycastVehicle>(); }

float Car::signedSpeed() const {
    const RaycastVehicle* vehicle = raycastVehicle();
    return vehicle ? vehicle->speedKmHour() : 0.0f;
}

float Car::speed() const { return std::abs(signedSpeed()); }

bool Car::skidding() const {
    const RaycastVehicle* vehicle = raycastVehicle();
    if (!vehicle) return false;
    // One bad wheel is enough. Wheels in the air are passed over, so a car in mid-jump is not
    // skidding whatever grip they report.
    for (int w = 0; w < vehicle->wheelCount(); ++w)
        if (vehicle->wheelTouchesGround(w) && vehicle->wheelGrip(w) < kSkidGrip) return true;
    return false;
}

// Shifting takes the moment a button goes down, whatever the number of steps in the frame.
void Car::readDriver() {
    const shooter::FighterCommand* command = driver.get();
    if (!command) {
        throttle_ = 0;
        steering_ = 0;
        handBrake_ = true;
        return;
    }
    throttle_ = std::clamp(command->throttle, -1.0f, 1.0f);
    steering_ = std::clamp(command->steering, -1.0f, 1.0f);
    handBrake_ = command->jumpHold;
    if (command->selectNextPress && !shiftUpHeld_) drivetrain_.shiftUp();
    if (command->selectPrevPress && !shiftDownHeld_) drivetrain_.shiftDown();
    // Updated only after both tests, which need the previous step's state. A button seen down for
    // three steps running shifts on the first and is ignored on the other two.
    shiftUpHeld_ = command->selectNextPress;
    shiftDownHeld_ = command->selectPrevPress;
}

// Derived from road speed rather than from a wheel's own spin, with the first wheel's radius
// standing for all. At 36 km/h and a radius of 0.35 m, 10 m/s over a circumference of about 2.2 m
// gives some 273 rpm. The sign of the speed carries through.
float Car::wheelRpm(const RaycastVehicle& vehicle) const {
    const float radius = vehicle.wheels.empty() ? 0.35f : vehicle.wheels.front().radius;
    const float metresPerSecond = vehicle.speedKmHour() / 3.6f;
    return metresPerSecond / (glm::two_pi<float>() * radius) * 60.0f;
}

void Car::fixedUpdate() {
    RaycastVehicle* vehicle = raycastVehicle();
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!vehicle || !body) return;
    readDriver();
    drive(*vehicle, *body);
}

void Car::drive(RaycastVehicle& vehicle, Rigidbody& body) {
    const float kmh = vehicle.speedKmHour();
    const DriveDemand demand = drivetrain_.step(wheelRpm(vehicle), kmh, throttle_, time().fixedDeltaTime);
    braking_ = demand.brake > engine.engineBraking;  // the driver, not the engine, holds it back
    // With the default 32 degrees and 70 km/h, the lock is 16 degrees at 70 km/h and about 10.7 at
    // 140. The floor of 1 keeps a zero falloff from dividing by zero.
    const float lock = glm::radians(maxSteerAngle) / (1.0f + std::abs(kmh) / std::max(1.0f, steerFalloffKmh));
    int drivenCount = 0;
    for (const CarWheel& w : wheelParts) drivenCount += w.driven ? 1 : 0;
    for (int w = 0; w < vehicle.wheelCount(); ++w) {
        const bool front = vehicle.wheels[w].front;
        const bool isDriven = w < int(wheelParts.size()) ? wheelParts[w].driven : !front;
        const float radius = vehicle.wheels[w].radius;
        // The torque is shared equally: 600 over two driven wheels gives 300 each, and a radius of
        // 0.3 turns that into a force of 1000 below.
        const float torque = isDriven && drivenCount > 0 ? demand.wheelTorque / float(drivenCount) : 0.0f;
        vehicle.setEngineForce(w, torque / radius);
        // Applies only to a wheel with no torque at all, and fades out of play below 0.5 km/h. It
        // adds to the other brakes: a rear wheel at full pedal with the hand brake on takes 45 +
        // 70 + 0.6 by default.
        const float rolling = std::abs(kmh) > 0.5f && torque == 0.0f ? rollingResistance : 0.0f;
        const float hand = handBrake_ && !front ? handBrakeForce : 0.0f;
        vehicle.setBrake(w, demand.brake * brakeForce + hand + rolling);
        vehicle.setSteering(w, front ? steering_ * lock : 0.0f);
    }
    // A parked car feels no air, and a push of nothing would wake it.
    if (body.isSleeping()) return;
    const glm::vec3 velocity = body.velocity();
    // Velocity times its own length makes the drag grow with the square of speed: by default 90 N
    // at 10 m/s and 360 N at 20 m/s, against the motion.
    body.addForce(-velocity * glm::length(velocity) * dragCoefficient);
}

void Car::lateUpdate() {
    if (RaycastVehicle* vehicle = raycastVehicle()) placeWheelParts(*vehicle);
}

// The model's wheels are found once it is built; each is then put where the suspension holds its
// wheel, turned by its roll and its steering.
void Car::placeWheelParts(RaycastVehicle& vehicle) {
    // An empty list means the parts are not looked up yet, so a missing model is tried again next
    // frame. One entry is kept per wheelParts element, null or not, so that indices still match
    // the vehicle's wheels.
    if (wheelTransforms_.empty()) {
        const ModelRenderer* model = gameObject().getComponentInChildren<ModelRenderer>();
        if (!model) return;
        for (const CarWheel& w : wheelParts) wheelTransforms_.push_back(model->part(w.part));
    }
    for (int w = 0; w < vehicle.wheelCount() && w < int(wheelTransforms_.size()); ++w) {
        Transform* part = wheelTransforms_[w].get();
        if (!part) continue;
        part->setPosition(vehicle.wheelPosition(w));
        part->setRotation(vehicle.wheelRotation(w));
    }
}

}  // namespace quarn::vehicle
