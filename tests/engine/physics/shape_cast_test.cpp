/*
 * Casts spheres and capsules through a small fixed scene, then tests capsules at rest for overlap
 * and penetration. SetUp builds the scene anew for each test, and the expected distances follow
 * from its face positions: gap to the face minus the shape's radius. Moving or resizing a box
 * there therefore changes the numbers in the tests below. Distances are compared within 0.02 and
 * normals within 0.001.
 */
#include "engine/physics/capsule_collider.h"
#include "tests/engine/physics/physics_fixture.h"

#include <optional>

namespace quarn {
namespace {

class ShapeCasts : public testing::PhysicsFixture {
protected:
    void SetUp() override {
        box("wall", {5, 0, 0}, {1, 4, 4});             // faces at x = 4.5 and 5.5
        box("ground", {0, -1, 0}, {40, 1, 40});        // top at y = -0.5
        box("npc", {0, 0, 6}, glm::vec3(1)).layer = 13;  // face at z = 5.5
        box("volume", {0, 0, -4}, glm::vec3(1), true);   // face at z = -3.5
    }
};

// One row of the cast table. When expected is nullptr, travelled and normal are not looked at.
struct CastCase {
    const char* what;
    glm::vec3 origin, direction;
    float radius, length;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
    float travelled;       // how far the shape went before touching
    glm::vec3 normal;
};

TEST_F(ShapeCasts, SphereAndCapsuleStopAtTheFirstSurfaceTheyTouch) {
    // Distances come from the faces in SetUp. The wall is touched after 4.5 - 0.5 = 4.0, so a
    // length of 3.9 misses it; the ground after 3 + 0.5 - 0.25 = 3.25; the npc after 5.5 - 0.3 =
    // 5.2. A sphere of radius 0.3 at y = 0 reaches down to -0.3 and so clears the ground at -0.5.
    const CastCase cases[] = {
        {"sphere into the wall", {0, 0, 0}, {1, 0, 0}, 0.5f, 100, kAllLayers, QueryTriggerInteraction::Ignore, "wall", 4.0f, {-1, 0, 0}},
        {"sphere falls on the ground", {2, 3, 0}, {0, -1, 0}, 0.25f, 100, kAllLayers, QueryTriggerInteraction::Ignore, "ground", 3.25f, {0, 1, 0}},
        {"too short to reach", {0, 0, 0}, {1, 0, 0}, 0.5f, 3.9f, kAllLayers, QueryTriggerInteraction::Ignore, nullptr, 0, {}},
        {"layer mask skips the npc", {0, 0, 0}, {0, 0, 1}, 0.3f, 100, ~layerBit(13), QueryTriggerInteraction::Ignore, nullptr, 0, {}},
        {"npc on its layer", {0, 0, 0}, {0, 0, 1}, 0.3f, 100, layerBit(13), QueryTriggerInteraction::Ignore, "npc", 5.2f, {0, 0, -1}},
        {"trigger ignored", {0, 0, 0}, {0, 0, -1}, 0.3f, 10, kAllLayers, QueryTriggerInteraction::Ignore, nullptr, 0, {}},
        {"trigger seen when asked", {0, 0, 0}, {0, 0, -1}, 0.3f, 10, kAllLayers, QueryTriggerInteraction::Collide, "volume", 3.2f, {0, 0, 1}},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 0.3f, 10, kAllLayers, QueryTriggerInteraction::Collide, nullptr, 0, {}},
    };
    for (const CastCase& c : cases) {
        const auto hit = physics.sphereCast(c.origin, c.radius, c.direction, c.length, c.mask, c.triggers);
        // This must be an ASSERT: with an unexpected hit, the name check below would compare
        // against a null pointer.
        ASSERT_EQ(hit.has_value(), c.expected != nullptr) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->object->name, c.expected) << c.what;
        EXPECT_NEAR(hit->distance, c.travelled, 0.02f) << c.what;
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // checks that the normal faces back towards the caster.
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-3f) << c.what;
        EXPECT_TRUE(hit->collider) << c.what;
    }
}

TEST_F(ShapeCasts, UprightCapsuleMeetsTheWallWithItsSideAndTheGroundWithItsCap) {
    // Cap centres 0.6 and 1.4 above the ground top, radius 0.4: the feet are at -0.5 + 0.2.
    const glm::vec3 low{0, 0.1f, 0}, high{0, 0.9f, 0};
    // Sideways the radius alone counts: 4.5 - 0.4 = 4.1, with the contact point on the wall's
    // face.
    auto side = physics.capsuleCast(low, high, 0.4f, {1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->object->name, "wall");
    EXPECT_NEAR(side->distance, 4.1f, 0.02f);
    EXPECT_NEAR(side->point.x, 4.5f, 0.02f);
    auto down = physics.capsuleCast(low, high, 0.4f, {0, -1, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->object->name, "ground");
    EXPECT_NEAR(down->distance, 0.2f, 0.02f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
}

TEST_F(ShapeCasts, HitOnABodyNamesItsColliderAndBody) {
    GameObject& crate = box("crate", {0, 0, -10});
    body(crate, 5);
    // The trigger volume at z = -4 lies on this path, so Ignore is what lets the sphere get
    // through to the crate at z = -10.
    auto hit = physics.sphereCast({0, 0, 0}, 0.2f, {0, 0, -1}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "crate");
    EXPECT_TRUE(hit->rigidbody);
}

TEST_F(ShapeCasts, OverlapsAndPenetrationsOfACapsuleAtRest) {
    // Sunk 0.1 into the ground and 0.15 into the wall's face.
    const glm::vec3 low{4.5f - 0.4f + 0.15f, -0.5f + 0.4f - 0.1f, 0}, high = low + glm::vec3(0, 1, 0);
    // Sorts the names so that the comparison does not depend on the order in which the query finds
    // colliders.
    auto names = [&](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(physics.overlapCapsule(low, high, 0.4f, kAllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"ground", "wall"}));
    EXPECT_TRUE(physics.overlapCapsule(low, high, 0.4f, layerBit(13), QueryTriggerInteraction::Ignore).empty());
    // Each penetration gives the way out of the other collider: up from the ground, and towards -x
    // from the wall. The entries are told apart by name because their order is not relied on.
    const auto inside = physics.capsulePenetrations(low, high, 0.4f);
    ASSERT_EQ(inside.size(), 2u);
    for (const Penetration& p : inside) {
        if (p.collider->gameObject().name == "ground") {
            EXPECT_NEAR(p.direction.y, 1, 1e-3f);
            EXPECT_NEAR(p.depth, 0.1f, 0.01f);
        } else {
            EXPECT_NEAR(p.direction.x, -1, 1e-3f);
            EXPECT_NEAR(p.depth, 0.15f, 0.01f);
        }
    }
    EXPECT_TRUE(physics.capsulePenetrations({0, 3, 0}, {0, 4, 0}, 0.4f).empty());
}

}  // namespace
}  // namespace quarn
