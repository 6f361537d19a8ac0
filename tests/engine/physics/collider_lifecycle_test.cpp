/*
 * Checks that the physics world keeps up as colliders are copied, edited, destroyed or given a new
 * mesh. Each test changes an object and then casts a ray to see what is there. Edits to a collider
 * or its transform are followed by a step before the ray, and destroyed objects need a frame to
 * go.
 */
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace quarn {
namespace {

using ColliderLifecycle = testing::PhysicsFixture;

std::string firstHit(PhysicsWorld& physics, glm::vec3 from, glm::vec3 direction) {
    const auto hit = physics.raycast(from, direction, 100);
    return hit ? hit->object->name : std::string("nothing");
}

TEST_F(ColliderLifecycle, CopiesJoinOnTheirOwnAndTheOriginalStays) {
    GameObject& crate = box("crate", {0, 0, 5});
    GameObject& copy = world.instantiate(crate, glm::vec3(0, 0, 2), glm::quat(1, 0, 0, 0));
    copy.name = "copy";
    EXPECT_EQ(firstHit(physics, {0, 0, 0}, {0, 0, 1}), "copy");
    world.destroy(copy);
    // A frame of zero length carries out the destroy without moving time on.
    world.frame(0);
    EXPECT_EQ(firstHit(physics, {0, 0, 0}, {0, 0, 1}), "crate");
}

TEST_F(ColliderLifecycle, SizeScaleAndCenterEditsTakeEffectAtTheNextStep) {
    GameObject& wall = box("wall", {0, 0, 5});
    auto& collider = *wall.getComponent<BoxCollider>();
    // Dereferences the result unchecked, so the wall must be in the ray's way on every call.
    const auto distance = [&] { return physics.raycast({0, 0, 0}, {0, 0, 1}, 100)->distance; };
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);
    collider.size = {1, 1, 3};
    step();
    EXPECT_NEAR(distance(), 3.5f, 1e-3f);
    wall.transform().setLocalScale({1, 1, 2});
    step();
    EXPECT_NEAR(distance(), 2.0f, 1e-3f);
    // The box is now 3 * 2 = 6 deep. The center offset of 1 is doubled too and puts its middle at
    // z 7, so the near face is at 7 - 3 = 4.
    collider.center = {0, 0, 1};
    step();
    EXPECT_NEAR(distance(), 4.0f, 1e-3f) << "the center is scaled with the object";
    collider.isTrigger = true;
    step();
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(ColliderLifecycle, RemovingTheBodyLeavesItsCollidersAsStaticOnes) {
    GameObject& crate = box("crate", {0, 3, 0});
    Rigidbody& rb = body(crate);
    step(10);
    EXPECT_LT(crate.transform().position().y, 3);
    world.destroy(rb);
    step();  // the body goes at the end of this frame
    const float y = crate.transform().position().y;
    step(10);
    // Without a body nothing pulls the crate down, so its height must not change at all.
    EXPECT_FLOAT_EQ(crate.transform().position().y, y);
    EXPECT_EQ(firstHit(physics, {0, 10, 0}, {0, -1, 0}), "crate");
}

TEST_F(ColliderLifecycle, ServiceAddedLateTakesInTheObjectsAlreadyThere) {
    World late;
    GameObject& wall = late.createObject("wall");
    wall.transform().setPosition({0, 0, 5});
    wall.addComponent<BoxCollider>();
    // The collider exists before the service does, so it can't have announced itself to it.
    auto& service = late.addService<PhysicsWorld>(late);
    EXPECT_EQ(firstHit(service, {0, 0, 0}, {0, 0, 1}), "wall");
}

TEST_F(ColliderLifecycle, MeshColliderIsHitAndBadIndicesAreLeftOut) {
    GameObject& floor = world.createObject("floor", nullptr, false);
    auto& mesh = floor.addComponent<MeshCollider>();
    // The first six indices make a 10 x 10 square at height 0. The last triangle names vertex 99
    // of only four and has to be dropped.
    mesh.setMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3, 0, 2, 99});
    floor.setActive(true);
    auto hit = physics.raycast({1, 3, 1}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3, 1e-3f);
    EXPECT_NEAR(std::abs(hit->normal.y), 1, 1e-4f);
    mesh.setMesh({}, {});
    step();
    EXPECT_FALSE(physics.raycast({1, 3, 1}, {0, -1, 0}, 10)) << "an empty mesh is nothing, not a crash";
}

}  // namespace
}  // namespace quarn
