#include "kits/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace quarn::vehicle {

namespace {

// A throttle this small is a foot resting on the pedal, not a wish to change direction.
constexpr float kPedalDeadZone = 0.05f;

float towards(float from, float to, float maxStep) {
    return from < to ? std::min(from + maxStep, to) : std::max(from - maxStep, to);
}

}  // namespace

float Drivetrain::torqueAt(float rpm) const {
    const auto& curve = engine_.torqueCurve;
    if (curve.empty() || rpm > engine_.redlineRpm) return 0;
    if (rpm <= curve.front().rpm) return curve.front().torque;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (rpm > curve[i].rpm) continue;
        const float t = (rpm - curve[i - 1].rpm) / std::max(1.0f, curve[i].rpm - curve[i - 1].rpm);
        return curve[i - 1].torque + t * (curve[i].torque - curve[i - 1].torque);
    }
    return curve.back().torque;
}

float Drivetrain::ratio() const {
    if (gear_ == kReverse) return gearbox_.reverseRatio;
    const int index = std::clamp(gear_ - 1, 0, std::max(0, forwardGears() - 1));
    return gearbox_.ratios.empty() ? 1.0f : gearbox_.ratios[index];
}

float Drivetrain::engineRpmFor(float wheelRpm) const { return std::abs(wheelRpm) * ratio() * gearbox_.finalDrive; }

float Drivetrain::shiftPower() const {
    const float band = std::max(1.0f, gearbox_.shiftUpRpm - gearbox_.shiftDownRpm);
    return std::clamp((rpm_ - gearbox_.shiftDownRpm) / band, 0.0f, 1.0f) * 100.0f;
}

void Drivetrain::selectGear(int gear) {
    if (gear == gear_ && !neutral_) return;
    gear_ = gear;
    neutral_ = false;
    shiftWait_ = gearbox_.shiftTime;
}

void Drivetrain::setAutomatic(bool automatic) {
    automatic_ = automatic;
    if (automatic) neutral_ = false;
}

void Drivetrain::shiftUp() {
    if (automatic_) return;
    if (neutral_) selectGear(1);
    else if (gear_ == kReverse) neutral_ = true;
    else if (gear_ < forwardGears()) selectGear(gear_ + 1);
}

void Drivetrain::shiftDown() {
    if (automatic_) return;
    if (neutral_) selectGear(kReverse);
    else if (gear_ == 1) neutral_ = true;
    else if (gear_ > 1) selectGear(gear_ - 1);
}

// Reverse goes in only once the car stands or already rolls back, and first likewise, so pulling
// back at speed brakes instead of wrecking the box. Shifts wait for the last one to finish.
void Drivetrain::chooseAutomaticGear(float speedKmh, float throttle) {
    const bool standing = std::abs(speedKmh) < gearbox_.standingKmh;
    if (throttle < -kPedalDeadZone && gear_ != kReverse && (standing || speedKmh < 0)) return selectGear(kReverse);
    if (throttle > kPedalDeadZone && gear_ == kReverse && (standing || speedKmh > 0)) return selectGear(1);
    if (gear_ == kReverse || shiftWait_ > 0) return;
    if (rpm_ > gearbox_.shiftUpRpm && gear_ < forwardGears() && throttle > 0) selectGear(gear_ + 1);
    else if (rpm_ < gearbox_.shiftDownRpm && gear_ > 1) selectGear(gear_ - 1);
}

DriveDemand Drivetrain::step(float wheelRpm, float speedKmh, float throttle, float dt) {
    throttle = std::clamp(throttle, -1.0f, 1.0f);
    if (automatic_) chooseAutomaticGear(speedKmh, throttle);
    shiftWait_ = std::max(0.0f, shiftWait_ - dt);
    const bool clutchOut = neutral_ || shiftWait_ > 0;
    if (clutchOut) {
        // Free of the wheels: in neutral the engine revs with the pedal, mid-shift it meets the new gear.
        const float target = neutral_ ? engine_.idleRpm + std::abs(throttle) * (engine_.redlineRpm - engine_.idleRpm)
                                      : std::clamp(engineRpmFor(wheelRpm), engine_.idleRpm, engine_.redlineRpm);
        rpm_ = towards(rpm_, target, engine_.freeRevRate * dt);
    } else {
        rpm_ = std::clamp(engineRpmFor(wheelRpm), engine_.idleRpm, engine_.redlineRpm * 1.05f);
    }
    DriveDemand demand = automatic_ ? automaticDemand(speedKmh, throttle) : manualDemand(speedKmh, throttle);
    if (clutchOut) demand.wheelTorque = 0;
    return demand;
}

DriveDemand Drivetrain::automaticDemand(float speedKmh, float throttle) const {
    const float wheelTorquePerCrank = ratio() * gearbox_.finalDrive * gearbox_.efficiency;
    const bool reverse = gear_ == kReverse;
    const float pedal = reverse ? -throttle : throttle;  // > 0: the way the gear drives
    if (pedal > 0) return {(reverse ? -1.0f : 1.0f) * torqueAt(rpm_) * pedal * wheelTorquePerCrank, 0};
    // Pulling against the gear: brake, unless the car stands and the box is about to turn round.
    const bool standing = std::abs(speedKmh) < gearbox_.standingKmh;
    if (pedal == 0) return {0, standing ? 0.0f : engine_.engineBraking};
    return {0, standing ? 0.0f : -pedal};
}

DriveDemand Drivetrain::manualDemand(float, float throttle) const {
    if (throttle < 0) return {0, -throttle};
    if (neutral_) return {};
    if (throttle == 0) return {0, engine_.engineBraking};
    const float torque = torqueAt(rpm_) * throttle * ratio() * gearbox_.finalDrive * gearbox_.efficiency;
    return {gear_ == kReverse ? -torque : torque, 0};
}

}  // namespace quarn::vehicle
