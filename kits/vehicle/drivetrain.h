#pragma once
// A car's engine and gearbox, without the body: from the wheels' speed and the driver's throttle it
// works out the engine's revolutions, the gear and the torque at the wheels, or that the driver means
// to brake. The automatic box shifts on revolutions and puts in reverse when the car stands and the
// throttle pulls back; the manual box shifts only when asked, through neutral between reverse and first.
#include <vector>

namespace quarn::vehicle {

struct TorquePoint {
    float rpm = 0;
    float torque = 0;  // newton metres at the crank
};

struct EngineSettings {
    float idleRpm = 900;
    float redlineRpm = 6200;  // no torque above it
    // Torque over revolutions, in rising rpm; straight lines between the points.
    std::vector<TorquePoint> torqueCurve = {{900, 170}, {2500, 250}, {4200, 290}, {5600, 260}, {6200, 210}};
    float freeRevRate = 6000;  // rpm per second the engine gains or loses with the clutch out
    float engineBraking = 0.06f;  // share of the brakes the engine holds back with the throttle shut, in gear
};

struct GearboxSettings {
    std::vector<float> ratios = {3.1f, 2.05f, 1.45f, 1.1f, 0.86f};  // first gear first
    float reverseRatio = 3.0f;
    float finalDrive = 3.6f;
    float efficiency = 0.85f;
    float shiftUpRpm = 5300;
    float shiftDownRpm = 2300;
    float shiftTime = 0.25f;  // seconds without drive while a gear goes in
    float standingKmh = 2;    // below this the car counts as standing, for reverse and for braking
};

// What the drivetrain asks of the wheels this step.
struct DriveDemand {
    float wheelTorque = 0;  // newton metres over all driven wheels; negative drives backwards
    float brake = 0;        // 0..1 of the brakes
};

class Drivetrain {
public:
    static constexpr int kReverse = 0;  // gear number of reverse; forward gears count from 1

    Drivetrain() = default;
    Drivetrain(EngineSettings engine, GearboxSettings gearbox) : engine_(std::move(engine)), gearbox_(std::move(gearbox)) {}

    // One physics step. wheelRpm and speedKmh are signed, positive forward; throttle -1..1.
    DriveDemand step(float wheelRpm, float speedKmh, float throttle, float dt);

    // Manual shifting: reverse, neutral, 1, 2, ... in that order.
    void shiftUp();
    void shiftDown();
    void setAutomatic(bool automatic);

    bool automatic() const { return automatic_; }
    bool neutral() const { return neutral_; }
    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    // How far the revolutions are from the last shift towards the next, 0 to 100.
    float shiftPower() const;
    int forwardGears() const { return static_cast<int>(gearbox_.ratios.size()); }
    float torqueAt(float rpm) const;
    const EngineSettings& engine() const { return engine_; }
    const GearboxSettings& gearbox() const { return gearbox_; }

private:
    float ratio() const;
    void chooseAutomaticGear(float speedKmh, float throttle);
    void selectGear(int gear);
    float engineRpmFor(float wheelRpm) const;
    DriveDemand automaticDemand(float speedKmh, float throttle) const;
    DriveDemand manualDemand(float speedKmh, float throttle) const;

    EngineSettings engine_;
    GearboxSettings gearbox_;
    bool automatic_ = true;
    bool neutral_ = false;
    int gear_ = 1;
    float rpm_ = 900;
    float shiftWait_ = 0;
};

}  // namespace quarn::vehicle
