#pragma once
// A car: the engine's ray-cast vehicle on the object's rigid body, driven through an engine and a
// gearbox by whoever sits in it. The driver is a command record (the player's, a traffic driver's,
// a bot's): its throttle and steering drive, its jump button pulls the hand brake, and on a manual box
// its next and previous weapon buttons shift. Without a driver the car stands with the hand brake on.
// The dashboard reads it through VehicleGauges; its wheels are drawn where the suspension holds them.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/vehicle/drivetrain.h"
#include "kits/vehicle/vehicle_gauges.h"

#include <string>
#include <vector>

namespace quarn {
class RaycastVehicle;
class Rigidbody;
}  // namespace quarn

namespace quarn::vehicle {

// One wheel's drawing: the model part that shows it, and whether the engine drives it.
struct CarWheel {
    std::string part;  // a part of the car's model ("wheelFL")
    bool driven = false;
};

class Car : public Component, public VehicleGauges {
public:
    Ref<shooter::FighterCommand> driver;
    EngineSettings engine;
    GearboxSettings gearbox;
    bool automaticGears = true;
    std::vector<CarWheel> wheelParts;  // in the order of the ray-cast vehicle's wheels
    float maxSteerAngle = 32;        // degrees at a standstill
    float steerFalloffKmh = 70;      // the lock halves at this speed, so fast turns stay on the road
    // Brakes are the most impulse (newton seconds) a wheel may take in one step to stop rolling.
    float brakeForce = 45;           // per wheel, at a full pedal
    float handBrakeForce = 70;       // per rear wheel
    float rollingResistance = 0.6f;  // per wheel while it rolls undriven
    float dragCoefficient = 0.9f;    // air: newtons per (m/s) squared
    Ref<Transform> seat;             // where a driver sits
    Ref<Transform> exitPoint;        // where a driver steps out
    std::vector<Ref<Transform>> cameraViews;  // the views a follow camera may switch to in this car

    // --- VehicleGauges ---
    float speed() const override;  // km/h, never negative
    bool automatic() const override { return drivetrain_.automatic(); }
    bool neutral() const override { return drivetrain_.neutral(); }
    int gear() const override { return drivetrain_.gear(); }
    float rpm() const override { return drivetrain_.rpm(); }
    float shiftPower() const override { return drivetrain_.shiftPower(); }

    float signedSpeed() const;  // km/h, negative backwards
    float steering() const { return steering_; }  // -1..1 as the wheels stand
    float throttle() const { return throttle_; }
    bool braking() const { return braking_; }
    bool driven() const { return driver.get() != nullptr; }
    const Drivetrain& drivetrain() const { return drivetrain_; }
    RaycastVehicle* raycastVehicle() const;
    // True while some wheel slides sideways or spins: for the tyre sound and the skid marks.
    bool skidding() const;

    void awake() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void readDriver();
    void drive(RaycastVehicle& vehicle, Rigidbody& body);
    void placeWheelParts(RaycastVehicle& vehicle);
    float wheelRpm(const RaycastVehicle& vehicle) const;

    Drivetrain drivetrain_;
    std::vector<Ref<Transform>> wheelTransforms_;
    float throttle_ = 0, steering_ = 0;
    bool handBrake_ = true, braking_ = false;
    bool shiftUpHeld_ = false, shiftDownHeld_ = false;
};

}  // namespace quarn::vehicle
