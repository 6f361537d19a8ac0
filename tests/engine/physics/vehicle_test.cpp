/*
 * Drives a four-wheeled ray-cast car through the physics world and checks that it rolls, brakes,
 * falls asleep when parked and wakes again. The car() helper builds the ground and the car, and
 * each test then sets engine force, brake or steering per wheel index and runs fixed steps to see
 * the effect. Indices follow the order in which car() adds the wheels, so 0 and 1 are the front
 * pair and 2 and 3 the rear.
 */
#include "engine/physics/raycast_vehicle.h"
#include "tests/engine/physics/physics_fixture.h"

namespace quarn {
namespace {

class Vehicles : public testing::PhysicsFixture {
protected:
    // A car on flat ground, its wheels below it: the front pair first, then the driven rear pair.
    GameObject& car() {
        // Centred half a unit down and 1 thick, so the ground's surface lies at y = 0.
        box("ground", {0, -0.5f, 0}, {200, 1, 200});
        GameObject& car = world.createObject("car", nullptr, false);
        car.transform().setPosition({0, 1.2f, 0});
        car.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4};
        car.addComponent<Rigidbody>().mass = 800;
        auto& vehicle = car.addComponent<RaycastVehicle>();
        for (float z : {1.4f, -1.4f})
            for (float x : {-0.8f, 0.8f}) vehicle.wheels.push_back({{x, -0.2f, z}, 0.4f, 0.4f, z > 0});
        // Comes last, so the vehicle has its four wheels by the time the car becomes active.
        car.setActive(true);
        return car;
    }
};

TEST_F(Vehicles, CarDrivesForwardOnItsWheelsAndBrakes) {
    // The new local hides the method of the same name, even in its own initialiser, so the call
    // needs this->.
    GameObject& car = this->car();
    auto& vehicle = *car.getComponent<RaycastVehicle>();
    step(50);
    for (int w = 0; w < 4; ++w) EXPECT_TRUE(vehicle.wheelTouchesGround(w)) << w;

    for (int w : {2, 3}) vehicle.setEngineForce(w, 1500);
    step(150);
    EXPECT_GT(car.transform().position().z, 3);
    EXPECT_GT(vehicle.speedKmHour(), 5);
    EXPECT_NEAR(car.transform().position().x, 0, 0.5f);
    EXPECT_LT(vehicle.wheelPosition(0).y, car.transform().position().y);

    for (int w = 0; w < 4; ++w) {
        // The drive has to go first, or the rear wheels would pull against the brakes.
        vehicle.setEngineForce(w, 0);
        vehicle.setBrake(w, 100);
    }
    step(200);
    EXPECT_NEAR(vehicle.speedKmHour(), 0, 0.5f);
}

// A car that stands still with no engine force is laid to rest (its wheels keep their hold of the
// ground); driving it, pushing it or dropping something on it wakes it.
struct Wake {
    const char* name;
    void (*apply)(World&, GameObject& car);
    bool moves;  // whether the car then leaves the spot it parked on
};

class ParkedCar : public Vehicles, public ::testing::WithParamInterface<Wake> {};

TEST_P(ParkedCar, RestsUntilWoken) {
    GameObject& car = this->car();
    auto& vehicle = *car.getComponent<RaycastVehicle>();
    auto& body = *car.getComponent<Rigidbody>();
    for (int w = 0; w < 4; ++w) vehicle.setBrake(w, 50);
    step(200);
    ASSERT_TRUE(body.isSleeping());
    for (int w = 0; w < 4; ++w) EXPECT_TRUE(vehicle.wheelTouchesGround(w)) << w;
    const glm::vec3 parked = car.transform().position();
    step(20);
    // Exact equality is meant: a sleeping body is not moved at all, not even by rounding.
    EXPECT_EQ(car.transform().position(), parked);

    GetParam().apply(world, car);
    bool woke = false;
    // Looks after each step and stops at the first awake one, because a car that stays put may
    // fall asleep again before a later look.
    for (int i = 0; i < 30 && !woke; ++i) {
        step();
        woke = !body.isSleeping();
    }
    EXPECT_TRUE(woke);
    step(60);
    EXPECT_EQ(glm::distance(car.transform().position(), parked) > 0.1f, GetParam().moves);
    for (int w = 0; w < 4; ++w) EXPECT_TRUE(vehicle.wheelTouchesGround(w)) << w;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ParkedCar,
    ::testing::Values(Wake{"EngineForce",
                           [](World&, GameObject& car) {
                               auto& vehicle = *car.getComponent<RaycastVehicle>();
                               // The brakes are still on from parking and would hold the car
                               // against the engine.
                               for (int w = 0; w < 4; ++w) vehicle.setBrake(w, 0);
                               for (int w : {2, 3}) vehicle.setEngineForce(w, 1500);
                           },
                           true},
                      Wake{"Steering",
                           [](World&, GameObject& car) {
                               // Turning the wheels wakes the car but gives it nothing to roll
                               // with, so it stays within 0.1 of its spot.
                               for (int w : {0, 1}) car.getComponent<RaycastVehicle>()->setSteering(w, 0.3f);
                           },
                           false},
                      Wake{"Push",
                           [](World&, GameObject& car) {
                               car.getComponent<Rigidbody>()->addForce({0, 0, 3}, ForceMode::VelocityChange);
                           },
                           true},
                      Wake{"CrateDroppedOnIt",
                           [](World& world, GameObject& car) {
                               GameObject& crate = world.createObject("crate", nullptr, false);
                               // The car's top is 0.3 above its centre, so the crate's centre
                               // starts 0.9 over the roof and the crate has to fall before it can
                               // wake the car.
                               crate.transform().setPosition(car.transform().position() + glm::vec3(0, 1.2f, 0));
                               crate.addComponent<BoxCollider>();
                               crate.addComponent<Rigidbody>().mass = 50;
                               crate.setActive(true);
                           },
                           false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarn
