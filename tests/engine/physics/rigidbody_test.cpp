/*
 * Checks how bodies move under forces, constraints, gravity and contacts, and that their types are
 * registered with the fields a scene uses. Tests change a body or its transform, step the world,
 * then read the transform or velocity back. Control runs both ways: a dynamic body drives its
 * transform, while a kinematic one follows it. In the contact test two probes share the fixture's
 * journal, so the order of events on both sides can be checked.
 */
#include "engine/scene/reflection.h"
#include "tests/engine/physics/contact_probe.h"
#include "tests/engine/physics/physics_fixture.h"

namespace quarn {
namespace {

using Bodies = testing::PhysicsFixture;

TEST_F(Bodies, ConstraintMask122MovesOnlyVertically) {
    GameObject& diver = box("diver", {1, 10, 2});
    Rigidbody& rb = body(diver);
    rb.constraints = 122;
    rb.setVelocity({3, 0, -3});
    rb.setAngularVelocity({1, 2, 3});
    for (int i = 0; i < 50; ++i) {
        rb.addForce({50, 0, 50});
        // Pushing off the middle also tries to turn the body, so rotation is tested against more
        // than the starting spin.
        rb.addForceAtPosition({0, 0, 40}, diver.transform().position() + glm::vec3(0.5f, 0.5f, 0));
        step();
    }
    const glm::vec3 p = diver.transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 2);
    EXPECT_LT(p.y, 6) << "gravity still pulls";
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(diver.transform().rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-6f);
}

TEST_F(Bodies, ForceModesChangeVelocityAsExpected) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one 0.02 s step of a 2 kg body pushed by 10
    };
    // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration leaves out the mass: 10 * 0.02 = 0.2.
    // Impulse leaves out the time: 10 / 2 = 5. VelocityChange leaves out both.
    const Case cases[] = {{ForceMode::Force, 0.1f}, {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5}, {ForceMode::VelocityChange, 10}};
    float x = 0;
    for (const Case& c : cases) {
        // Each body starts 10 units further on, clear of the one before.
        GameObject& o = box("pushed", {x += 10, 0, 0});
        Rigidbody& rb = body(o, 2);
        rb.useGravity = false;
        rb.addForce({10, 0, 0}, c.mode);
        step();
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << int(c.mode);
        world.destroy(o);
    }
}

TEST_F(Bodies, FallingBodyLandsDrivesItsTransformAndHearsTheGround) {
    GameObject& ground = box("ground", {0, -0.5f, 0}, {20, 1, 20});
    ground.addComponent<testing::ContactProbe>(&journal);
    GameObject& crate = box("crate", {0, 3, 0});
    body(crate, 5);
    auto& probe = crate.addComponent<testing::ContactProbe>(&journal);
    step(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    // The exact list also shows that resting on the ground for the remaining steps adds no further
    // hits.
    EXPECT_EQ(journal, (std::vector<std::string>{"ground.hit:crate", "crate.hit:ground"}));
    ASSERT_FALSE(probe.last.contacts.empty());
    EXPECT_NEAR(probe.last.contacts[0].normal.y, 1, 1e-3f) << "points from the ground towards the crate";
    EXPECT_GT(probe.last.relativeVelocity.y, 5) << "seen from the falling crate, the ground rushes up";

    journal.clear();
    // Far enough up that the contact must end within a single step.
    crate.transform().setPosition({0, 5, 0});  // moved by hand: the body jumps there
    step();
    EXPECT_GT(crate.transform().position().y, 4.9f);
    EXPECT_EQ(journal, (std::vector<std::string>{"ground.part:crate", "crate.part:ground"}));
}

TEST_F(Bodies, LayerMatrixLetsBodiesPassThrough) {
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ghost = box("ghost", {0, 1, 0});
    ghost.layer = 5;
    body(ghost);
    physics.setLayerCollision(0, 5, false);
    // Asked in the opposite order to the call above, since the pair has no direction.
    EXPECT_FALSE(physics.layersCollide(5, 0));
    step(60);
    EXPECT_LT(ghost.transform().position().y, -2);
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndSwitchingBackMakesItFall) {
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& rider = box("rider", {0, 5, 0});
    Rigidbody& rb = body(rider, 1, true);
    step(20);
    EXPECT_FLOAT_EQ(rider.transform().position().y, 5);
    rider.transform().setPosition({1, 6, 0});
    step();
    // The body moved 1 unit in one step of 0.02 s, which is 50 units per second.
    EXPECT_NEAR(rb.velocity().x, 50, 1e-2f) << "Bullet derives the motion from the move";
    // Changed while the body is already in the world, so the next steps have to pick it up.
    rb.isKinematic = false;
    step(150);
    EXPECT_NEAR(rider.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, ColliderTypesAreRegisteredWithTheirSceneFields) {
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"MeshCollider", {"isTrigger", "center", "vertices", "triangles"}},
        {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"}},
        {"RaycastVehicle", {"wheels", "tuning"}},
    };
    for (const auto& [type, fields] : expected) {
        const ComponentDescriptor* d = Reflection::global().find(type);
        // Ends the test on an unknown type, because d is dereferenced for each field below.
        ASSERT_TRUE(d) << type;
        for (const char* f : fields) EXPECT_TRUE(d->findField(f)) << type << "." << f;
    }
}

}  // namespace
}  // namespace quarn
