/*
 * Checks which colliders a ray or a sphere finds, in what order and with what details. The fixture
 * lines up three solid boxes and a trigger along the x axis, and the tests choose among them by
 * layer mask, length and trigger handling. raycastAll() gives the full list and raycast() the
 * nearest hit, so the two are held against each other.
 */
#include "tests/engine/physics/physics_fixture.h"

namespace quarn {
namespace {

class Raycasts : public testing::PhysicsFixture {
protected:
    void SetUp() override {
        box("near", {2, 0, 0});
        // The layer is set after box() has switched the object on, and the tests query without a
        // step in between, so the change has to count at once.
        box("middle", {5, 0, 0}).layer = 13;
        box("far", {8, 0, 0});
        // The trigger spans x 3 to 4, between the solid boxes near and middle.
        box("volume", {3.5f, 0, 0}, glm::vec3(1), true);
    }
    std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.object->name);
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(Raycasts, AllHitsNearestFirstWithPointsNormalsAndDistances) {
    const auto hits = physics.raycastAll({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(names(hits), (Names{"near", "middle", "far"}));
    // Each box is 1 wide, so the face towards the ray is half a unit before its centre.
    const float faces[] = {1.5f, 4.5f, 7.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hits[i].point.x, faces[i], 1e-3f);
        EXPECT_NEAR(hits[i].distance, faces[i], 1e-3f);
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-4f);
        EXPECT_TRUE(hits[i].collider);
        EXPECT_FALSE(hits[i].rigidbody);
    }
}

TEST_F(Raycasts, MasksTriggersAndLengthChooseWhatIsHit) {
    struct Case {
        const char* what;
        float length;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        Names expected;
    };
    const Case cases[] = {
        {"everything", 100, kAllLayers, QueryTriggerInteraction::Collide, {"near", "volume", "middle", "far"}},
        {"without layer 13", 100, ~layerBit(13), QueryTriggerInteraction::Ignore, {"near", "far"}},
        {"only layer 13", 100, layerBit(13), QueryTriggerInteraction::Ignore, {"middle"}},
        {"short ray", 4.6f, kAllLayers, QueryTriggerInteraction::Ignore, {"near", "middle"}},
        {"default sees triggers", 100, layerBit(0), QueryTriggerInteraction::UseGlobal, {"near", "volume", "far"}},
        {"empty mask", 100, 0, QueryTriggerInteraction::Collide, {}},
        {"zero length", 0, kAllLayers, QueryTriggerInteraction::Collide, {}},
    };
    for (const Case& c : cases) {
        // The direction has length 2 on purpose: the ray's length must be in world units. The
        // short ray of 4.6 reaches the face at 4.5, but if the direction scaled it to 9.2 it would
        // hit the far box as well.
        EXPECT_EQ(names(physics.raycastAll({0, 0, 0}, {2, 0, 0}, c.length, c.mask, c.triggers)), c.expected) << c.what;
        const auto closest = physics.raycast({0, 0, 0}, {2, 0, 0}, c.length, c.mask, c.triggers);
        // Both queries must agree on whether there is a hit, and the nearest one has to be the
        // first of the list.
        ASSERT_EQ(closest.has_value(), !c.expected.empty()) << c.what;
        if (closest) {
            EXPECT_EQ(closest->object->name, c.expected.front()) << c.what;
        }
    }
}

TEST_F(Raycasts, ColliderSwitchedOffIsNotHitAndMovedOneIsFoundWhereItWent) {
    // Switching off works without a step, while the move below is given one before it is queried.
    world.find("near")->setActive(false);
    auto hit = physics.raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "middle");
    world.find("far")->transform().setPosition({1, 0, 0});
    step();
    hit = physics.raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "far");
    // The moved box is centred at x 1, so its face is at 0.5.
    EXPECT_NEAR(hit->distance, 0.5f, 1e-3f);
}

TEST_F(Raycasts, HitsOnABodyNameTheChildColliderAndTheBody) {
    GameObject& player = box("player", {0, 0, 10});
    player.layer = 11;
    GameObject& lean = world.createObject("lean", &player.transform());
    lean.layer = 20;
    lean.transform().setLocalPosition({0, 2, 0});
    lean.addComponent<BoxCollider>();
    // The body sits on the parent alone, yet a hit on the child must report it too.
    Rigidbody& rb = body(player, 70, true);
    const auto upper = physics.raycast({0, 2, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->object->name, "lean");
    EXPECT_EQ(upper->rigidbody.get(), &rb);
    // At height 2 only the child is in the way, and it is on layer 20, so a mask for the parent's
    // layer 11 finds nothing.
    EXPECT_FALSE(physics.raycast({0, 2, 0}, {0, 0, 1}, 100, layerBit(11))) << "the child's own layer decides";
    const auto lower = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(11));
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->object->name, "player");
    EXPECT_NEAR(lower->point.z, 9.5f, 1e-3f);
}

TEST_F(Raycasts, OverlapSphereFindsTouchingColliders) {
    // The box ends at z 0.5, so it is 0.5 from this centre and within 0.6. From z 1.2 the gap is
    // 0.7 and nothing is touched.
    auto found = physics.overlapSphere({2, 0, 1}, 0.6f, kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "near");
    EXPECT_TRUE(physics.overlapSphere({2, 0, 1.2f}, 0.6f).empty());
}

}  // namespace
}  // namespace quarn
