/*
 * Builds a new world for each test, loads a small scene from inline JSON and keeps pointers to the
 * car and to the command record that the car's driver field names. Tests write throttle, steering
 * or jumpHold into that record, then call step or seconds to run frames of 0.02 s. A failed load
 * is recorded but does not stop the constructor, so the pointers can be null when the test body
 * starts.
 */
#pragma once
// A flat yard with the real police car prefab standing on it, driven by a scripted command record.
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/vehicle/car.h"

#include <gtest/gtest.h>

#include <string>

namespace quarn::vehicle::testing {

class CarFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    World world{3};
    // Declared after world, because its initialiser already uses it.
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    GameObject* carObject = nullptr;
    Car* car = nullptr;
    shooter::FighterCommand* pedals = nullptr;

    CarFixture() {
        world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        world.setActiveScene(world.createScene());
        std::string error;
        const bool loaded = loadSceneText(world, world.activeScene(), "car_test.json", R"({"objects": [
            {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
             "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
            {"name": "Driver", "components": [{"type": "FighterCommand"}]},
            {"prefab": "prefabs/vehicles/police_car.json", "name": "Car", "transform": {"position": [0, 0.9, 0]},
             "overrides": [{"component": "Car", "fields": {"driver": "Driver"}}]}
        ]})", &error);
        EXPECT_TRUE(loaded) << error;
        carObject = world.find("Car");
        car = carObject ? carObject->getComponent<Car>() : nullptr;
        auto* driver = world.find("Driver");
        pedals = driver ? driver->getComponent<shooter::FighterCommand>() : nullptr;
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) world.frame(kStep);
    }
    // Adding 0.5 rounds to the nearest step, so a quotient such as 49.9999 still gives 50 steps.
    void seconds(float s) { step(static_cast<int>(s / kStep + 0.5f)); }
    glm::vec3 position() const { return carObject->transform().position(); }
};

}  // namespace quarn::vehicle::testing
