/*
 * Drives the fixture's car through its command record and checks speed, gears, steering and
 * collisions after fixed numbers of 0.02 s steps. Most limits are ranges, not exact values, since
 * the motion comes out of the physics simulation. The last test leaves the car alone and steps a
 * Drivetrain of its own.
 */
#include "engine/physics/raycast_vehicle.h"
#include "kits/vehicle/drivetrain.h"
#include "tests/kits/vehicle/car_fixture.h"

#include <cmath>

namespace quarn::vehicle {
namespace {

using Cars = testing::CarFixture;

TEST_F(Cars, FullThrottleClimbsTheGearsWithinTheRevRange) {
    ASSERT_NE(car, nullptr);
    seconds(1);
    EXPECT_LT(car->speed(), 1.0f) << "standing with the hand brake on";
    pedals->throttle = 1;
    int highestGear = car->gear(), shifts = 0;
    float lastSpeed = 0;
    for (int i = 0; i < 600; ++i) {
        const int before = car->gear();
        step();
        EXPECT_GE(car->rpm(), car->drivetrain().engine().idleRpm);
        EXPECT_LE(car->rpm(), car->drivetrain().engine().redlineRpm * 1.05f);
        EXPECT_GE(car->shiftPower(), 0.0f);
        EXPECT_LE(car->shiftPower(), 100.0f);
        EXPECT_GE(car->gear(), before) << "no downshift under full throttle, step " << i;
        shifts += car->gear() != before;
        highestGear = std::max(highestGear, car->gear());
        // Speed is compared once every 50 steps, one second apart, so a brief dip between samples
        // does not fail the test.
        if (i % 50 == 49) {
            EXPECT_GT(car->speed(), lastSpeed) << "still gaining at step " << i;
            lastSpeed = car->speed();
        }
    }
    EXPECT_GE(highestGear, 3);
    // This holds only if the car starts in first and enters each gear once: reaching fourth takes
    // three changes, and a skipped gear would leave the count short.
    EXPECT_EQ(shifts, highestGear - 1) << "one shift per gear";
    EXPECT_GT(car->speed(), 80.0f);
    EXPECT_LT(car->speed(), 220.0f);
    EXPECT_GT(position().z, 100.0f) << "it drove forward";
    EXPECT_NEAR(position().x, 0.0f, 1.5f) << "and straight";
}

TEST_F(Cars, PullingBackBrakesToAStandThenReverses) {
    pedals->throttle = 1;
    seconds(4);
    const float cruising = car->speed();
    ASSERT_GT(cruising, 40.0f);
    pedals->throttle = -1;
    step(10);
    EXPECT_TRUE(car->braking());
    EXPECT_GE(car->gear(), 1) << "reverse waits for the car to stand";
    float slowest = cruising;
    // The speed is sampled before each step, so slowest includes the last reading before reverse
    // engaged. That is what lets the check below show that the car was almost standing by then.
    for (int i = 0; i < 500 && car->gear() != Drivetrain::kReverse; ++i, step()) slowest = std::min(slowest, car->speed());
    EXPECT_EQ(car->gear(), Drivetrain::kReverse);
    EXPECT_LT(slowest, car->drivetrain().gearbox().standingKmh + 1.0f);
    seconds(2);
    EXPECT_LT(car->signedSpeed(), -5.0f) << "rolling backwards";
}

TEST_F(Cars, SteeringTurnsItTheWayTheWheelPointsAndTheBodyLeansOut) {
    struct Case {
        float steering;
        float side;  // sign of the sideways drift
    };
    for (const Case c : {Case{1, 1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.steering);
        // Both cases use the same car, so it goes back to the start, facing along +z, before the
        // second turn.
        carObject->transform().setPosition({0, 0.9f, 0});
        carObject->transform().setRotation(glm::quat(1, 0, 0, 0));
        pedals->throttle = 0.6f;
        pedals->steering = 0;
        seconds(2.5f);
        pedals->steering = c.steering;
        float lean = 0;
        for (int i = 0; i < 100; ++i) {
            step();
            // The body's right axis has no vertical part when level, and the sine of the roll
            // angle when leaning; the absolute value accepts either side.
            lean = std::max(lean, std::abs(glm::dot(carObject->transform().right(), glm::vec3(0, 1, 0))));
        }
        const RaycastVehicle& wheels = *carObject->getComponent<RaycastVehicle>();
        // The axle is the one axis of a wheel its roll leaves alone: steered right, it turns back from the body's right.
        const glm::vec3 frontAxle = wheels.wheelRotation(0) * glm::vec3(1, 0, 0);
        const glm::vec3 rearAxle = wheels.wheelRotation(2) * glm::vec3(1, 0, 0);
        const glm::vec3 body = carObject->transform().forward();
        // Steering right tips the axle backwards, giving a negative product with forward; steering
        // left gives a positive one, and side flips its sign so that one limit serves both.
        EXPECT_LT(glm::dot(frontAxle, body) * c.side, -0.05f) << "the front wheels point into the turn";
        EXPECT_NEAR(glm::dot(rearAxle, body), 0.0f, 0.01f) << "the rear wheels do not steer";
        EXPECT_GT(position().x * c.side, 3.0f);
        EXPECT_GT(lean, std::sin(glm::radians(0.8f))) << "the body rolls in the turn";
        pedals->throttle = 0;
        pedals->steering = 0;
        pedals->jumpHold = true;
        seconds(3);
        pedals->jumpHold = false;
    }
}

TEST_F(Cars, AWallAtSpeedStopsItWithoutTunnelling) {
    GameObject& wall = world.createObject("Wall", nullptr, false);
    wall.transform().setPosition({0, 1.5f, 90});
    // At 90 km/h the car covers 25 m/s * 0.02 s = 0.5 m in a step, more than the wall's 0.3 m
    // thickness, so a check of end positions alone could miss it.
    wall.addComponent<BoxCollider>().size = {30, 3, 0.3f};
    wall.setActive(true);
    pedals->throttle = 1;
    float fastest = 0;
    for (int i = 0; i < 900; ++i) {
        step();
        fastest = std::max(fastest, car->speed());
        ASSERT_LT(position().z, 90.0f) << "through the wall at step " << i;
    }
    EXPECT_GT(fastest, 90.0f) << "it hit the wall at speed";
    EXPECT_LT(car->speed(), 15.0f) << "held at the wall";
}

TEST_F(Cars, AManualBoxShiftsOnlyWhenAskedThroughNeutral) {
    Drivetrain box;
    box.setAutomatic(false);
    struct Shift {
        bool up;
        int gear;
        bool neutral;
    };
    // Neutral is a stop between first and reverse, during which gear() keeps the gear just left.
    // Down from 1 reads 1 in neutral, then reverse, where a further down changes nothing; up goes
    // back through neutral to 1, then straight to 2.
    const Shift sequence[] = {{false, 1, true}, {false, Drivetrain::kReverse, false}, {false, Drivetrain::kReverse, false},
                              {true, Drivetrain::kReverse, true}, {true, 1, false}, {true, 2, false}};
    for (const Shift& s : sequence) {
        s.up ? box.shiftUp() : box.shiftDown();
        EXPECT_EQ(box.gear(), s.gear);
        EXPECT_EQ(box.neutral(), s.neutral);
    }
    // The revs end above shiftUpRpm after these 50 steps, so staying in second shows that the
    // threshold is ignored in manual mode.
    for (int i = 0; i < 50; ++i) box.step(4000, 80, 1, kStep);
    EXPECT_EQ(box.gear(), 2) << "no shift by itself";
    EXPECT_GT(box.rpm(), box.gearbox().shiftUpRpm);
    EXPECT_FLOAT_EQ(box.shiftPower(), 100.0f);
}

}  // namespace
}  // namespace quarn::vehicle
