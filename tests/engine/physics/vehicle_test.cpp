/*
 * Builds a four-wheeled car on flat ground, lets it settle, drives it forward and then brakes it
 * to a halt. The phases share one simulation and depend on their order: the engine needs wheels on
 * the ground, and the brakes need a moving car.
 */
#include "engine/physics/raycast_vehicle.h"
#include "tests/engine/physics/physics_fixture.h"

namespace quarn {
namespace {

using Vehicles = testing::PhysicsFixture;

TEST_F(Vehicles, CarDrivesForwardOnItsWheelsAndBrakes) {
    box("ground", {0, -0.5f, 0}, {200, 1, 200});
    // Created inactive so that the collider, mass and wheels are all in place before setActive
    // brings the car into the simulation.
    GameObject& car = world.createObject("car", nullptr, false);
    car.transform().setPosition({0, 1.2f, 0});
    car.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4};
    car.addComponent<Rigidbody>().mass = 800;
    auto& vehicle = car.addComponent<RaycastVehicle>();
    for (float z : {1.4f, -1.4f})  // front pair, then the driven rear pair
        for (float x : {-0.8f, 0.8f}) vehicle.wheels.push_back({{x, -0.2f, z}, 0.4f, 0.4f, z > 0});
    car.setActive(true);
    step(50);
    for (int w = 0; w < 4; ++w) EXPECT_TRUE(vehicle.wheelTouchesGround(w)) << w;

    for (int w : {2, 3}) vehicle.setEngineForce(w, 1500);
    step(150);
    EXPECT_GT(car.transform().position().z, 3);
    EXPECT_GT(vehicle.speedKmHour(), 5);
    EXPECT_NEAR(car.transform().position().x, 0, 0.5f);
    EXPECT_LT(vehicle.wheelPosition(0).y, car.transform().position().y);

    for (int w = 0; w < 4; ++w) {
        // The engine force is taken away as well, so that the rear wheels do not push against the
        // brakes.
        vehicle.setEngineForce(w, 0);
        vehicle.setBrake(w, 100);
    }
    step(200);
    EXPECT_NEAR(vehicle.speedKmHour(), 0, 0.5f);
}

}  // namespace
}  // namespace quarn
