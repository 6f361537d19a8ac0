/*
 * Checks paths, walks along the mesh, random points and blockers on a yard with a walled house in
 * the middle. Yard places the house and the ground and sets the tile size, but leaves build() to
 * the caller, so a test can still add objects that the mesh must take into account. YardNavigation
 * builds it straight away for the tests that need nothing more. Expected positions are compared
 * mostly across the ground, because the mesh may lie slightly off the collider surface.
 */
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_blocker.h"
#include "engine/physics/box_collider.h"
#include "tests/engine/nav/walled_house.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using testing::WalledHouse;

constexpr float kGround = 60;

// A 60 x 60 yard with the house in its middle, cut into small tiles so that tile seams run through
// the house and across every path.
struct Yard {
    // The order of the members matters: nav and house are initialised from world, and both exist
    // before the constructor body adds the ground.
    World world;
    NavMesh& nav = world.addService<NavMesh>(world);
    WalledHouse house{world, {0, 0, 0}};
    explicit Yard(std::uint64_t seed = 0) : world(seed) {
        GameObject& ground = world.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {kGround, 1, kGround};
        nav.settings.tileSize = 32;
    }
};

// Distance in the x and z plane; height is ignored.
float across(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

class YardNavigation : public ::testing::Test {
protected:
    Yard yard;
    NavMesh& nav = yard.nav;
    void SetUp() override {
        ASSERT_TRUE(nav.build());
        // Guards the premise of these tests: with few tiles, the paths would cross hardly any
        // seams.
        ASSERT_GT(nav.tileCount(), 16);
    }
};

TEST_F(YardNavigation, PathsIntoTheRoomGoThroughTheDoor) {
    struct Case {
        const char* from;
        glm::vec3 start;
    };
    // The straight line from each start to the room meets a wall. From the south-west corner, for
    // example, it reaches the west wall at about z -3.4, so a path that ignored walls would fail.
    const Case cases[] = {
        {"behind the back wall", {0, 0, 12}},
        {"the east side", {15, 0, 3}},
        {"the far south-west corner", {-27, 0, -27}},
    };
    const glm::vec3 inside(0, 0, 1);
    for (const Case& c : cases) {
        const auto path = nav.findPath(c.start, inside);
        yard.house.expectThroughTheDoor(path, c.from);
        // An ASSERT inside expectThroughTheDoor returns from that helper only, so an empty path
        // has to be stopped here before path.back().
        ASSERT_FALSE(path.empty());
        EXPECT_LT(across(path.back(), inside), 0.1f) << c.from;
    }
}

TEST_F(YardNavigation, RaycastStopsAtWallsAndEdgesAndPassesTheDoorway) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
        bool blocked;
        glm::vec3 stop;      // where the walk should end, within the erosion of the walls
        glm::vec3 normal;    // of the edge met
    };
    // The inner wall faces are at 4 and the yard ends at 30. The walk stops short of both because
    // the mesh is eroded, hence 3.4 and 29.4, with 0.35 of slack below.
    const Case cases[] = {
        {"into the back wall", {0, 0, 0}, {0, 0, 10}, true, {0, 0, 3.4f}, {0, 0, -1}},
        {"into the east wall", {0, 0, 2}, {10, 0, 2}, true, {3.4f, 0, 2}, {-1, 0, 0}},
        {"out through the doorway", {0, 0, 0}, {0, 0, -10}, false, {0, 0, -10}, {0, 0, 0}},
        {"along the open ground", {-25, 0, -20}, {25, 0, -20}, false, {25, 0, -20}, {0, 0, 0}},
        {"over the edge of the yard", {20, 0, -20}, {45, 0, -20}, true, {29.4f, 0, -20}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const NavMeshRaycastHit hit = nav.raycast(c.from, c.to);
        EXPECT_EQ(hit.blocked, c.blocked) << c.what;
        EXPECT_LT(across(hit.position, c.stop), 0.35f) << c.what << " stopped at " << hit.position.x << ", " << hit.position.z;
        EXPECT_NEAR(hit.position.y, 0, 0.25f) << c.what;
        EXPECT_NEAR(hit.distance, across(c.from, hit.position), 0.3f) << c.what;
        if (c.blocked) {
            // A dot product above 0.9 allows the normal to be about 25 degrees off.
            EXPECT_GT(glm::dot(hit.normal, c.normal), 0.9f) << c.what;
        } else {
            EXPECT_EQ(hit.normal, glm::vec3(0)) << c.what;
        }
    }
    // A start that finds no mesh counts as blocked at once: the position stays at the start,
    // height included, and the distance is 0.
    const NavMeshRaycastHit away = nav.raycast({0, 20, 0}, {0, 20, 5});
    EXPECT_TRUE(away.blocked) << "a start far above the mesh";
    EXPECT_EQ(away.position, glm::vec3(0, 20, 0));
    EXPECT_EQ(away.distance, 0);
}

TEST_F(YardNavigation, RandomPointsStayWithinTheRadiusAndOnTheMesh) {
    struct Case {
        const char* where;
        glm::vec3 center;
        float radius;
    };
    // A radius of 0 has to give back the centre itself. With radius 100 the yard limits the
    // points: its farthest corners are about 54 m from the centre, just past the 50 m that the
    // spread check asks for.
    const Case cases[] = {
        {"open ground", {-15, 0, -15}, 5},
        {"inside the room", {0, 0, 0}, 3},
        {"the yard's corner", {29, 0, 29}, 6},
        {"beside the house, a radius past the yard's edges", {0, 0, -15}, 100},
        {"open ground, no radius", {-15, 0, -15}, 0},
    };
    for (const Case& c : cases) {
        float farthest = 0;
        for (int i = 0; i < 100; ++i) {
            const auto p = nav.randomPointInRadius(c.center, c.radius);
            ASSERT_TRUE(p) << c.where;
            ASSERT_LE(across(*p, c.center), c.radius + 1e-3f) << c.where;
            // Sampling again must hardly move the point, which shows that it was on the mesh
            // already and not merely near it.
            const auto onMesh = nav.samplePosition(*p, 0.3f);
            ASSERT_TRUE(onMesh) << c.where;
            EXPECT_LT(glm::distance(*onMesh, *p), 0.05f) << c.where;
            for (const auto& w : yard.house.walls) ASSERT_FALSE(w.holds(*p)) << c.where << ": inside a wall";
            farthest = std::max(farthest, across(*p, c.center));
        }
        EXPECT_GE(farthest, c.radius * 0.5f) << c.where << ": the points spread over the circle";
    }
    EXPECT_FALSE(nav.randomPointInRadius({0, 30, 0}, 5)) << "a centre far above the mesh";
    EXPECT_FALSE(nav.randomPointInRadius({0, 0, -45}, 5)) << "a centre 15 m off the yard";
}

TEST(YardBlocker, GroundInsideABlockerIsLeftOutAndWalkedAround) {
    Yard yard;
    GameObject& ditch = yard.world.createObject("ditch");
    ditch.transform().setPosition({-15, 0, -4});
    auto& blocker = ditch.addComponent<NavMeshBlocker>();
    // Covers x -18 to -12 and z -26 to 18, so the yard stays open for 4 m at the south end and 12
    // m at the north end.
    blocker.size = {6, 3, 44};
    ASSERT_TRUE(yard.nav.build());
    const testing::WallBox band{{-15, 0, -4}, {6, 3, 44}};
    EXPECT_FALSE(yard.nav.samplePosition({-15, 0, -4}, 1)) << "inside the blocker";
    EXPECT_TRUE(yard.nav.samplePosition({-15, 0, 25}, 1)) << "past its end";
    const auto path = yard.nav.findPath({-25, 0, 0}, {-6, 0, 0});
    // Two points would be a straight line through the blocker; a third means at least one corner.
    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(across(path.back(), {-6, 0, 0}), 0.1f);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        for (float t = 0; t <= 1; t += 0.01f) {
            const glm::vec3 p = glm::mix(path[i], path[i + 1], t);
            ASSERT_FALSE(band.holds(p)) << "through the blocker at " << p.x << ", " << p.z;
        }
    EXPECT_TRUE(yard.nav.raycast({-25, 0, 0}, {-6, 0, 0}).blocked);
}

TEST(YardRandomPoints, TheWorldSeedDecidesThePoints) {
    const auto draw = [](std::uint64_t seed) {
        Yard yard(seed);
        // EXPECT is used because ASSERT returns without a value, which a lambda that returns
        // points can't do.
        EXPECT_TRUE(yard.nav.build());
        std::vector<glm::vec3> points;
        for (int i = 0; i < 10; ++i) points.push_back(yard.nav.randomPointInRadius({-15, 0, -15}, 8).value_or(glm::vec3(0)));
        return points;
    };
    // Each call makes a new Yard, so no draws carry over from one world to the next.
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

}  // namespace
}  // namespace quarn
