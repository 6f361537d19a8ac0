#pragma once
// A world with the physics service and helpers to put boxes and spheres in it.
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

namespace quarn::testing {

class PhysicsFixture : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world, whose teardown still delivers exits
    World world;
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);

    // One frame of exactly one fixed step.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) world.frame(world.time().fixedDeltaTime);
    }
    GameObject& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1), bool trigger = false) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.transform().setPosition(position);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        o.setActive(true);
        return o;
    }
    GameObject& sphere(const std::string& name, glm::vec3 position, float radius = 0.5f) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>().radius = radius;
        o.setActive(true);
        return o;
    }
    Rigidbody& body(GameObject& o, float mass = 1, bool kinematic = false) {
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = mass;
        rb.isKinematic = kinematic;
        return rb;
    }
};

}  // namespace quarn::testing
