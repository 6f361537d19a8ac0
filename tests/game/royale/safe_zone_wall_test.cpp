// The zone's wall: its tube's stripes and fade, and its drift along the wall whatever the zone's size.
#include "game/royale/safe_zone_wall.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <set>

namespace quarn::game {
namespace {

TEST(SafeZoneWall, TheTubeHasStripesOfTwoStrengthsFadingTowardsItsTop) {
    const MeshData mesh = safeZoneWallMesh(8);
    ASSERT_EQ(mesh.vertices.size() % 4, 0u);
    std::set<float> strengthsAtTheFoot;
    float lowest = 1, highest = 0;
    // Quads share no vertices, so every group of four is one quad and the index steps by four.
    for (std::size_t quad = 0; quad < mesh.vertices.size(); quad += 4) {
        const MeshVertex& first = mesh.vertices[quad];
        for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(mesh.vertices[quad + k].colour, first.colour) << "one colour a quad";
        if (first.position.y == 0) strengthsAtTheFoot.insert(first.colour.a);
        for (std::size_t k = 0; k < 4; ++k) {
            // The radius is a half, making the tube one unit wide, so the zone's x and z scale is
            // its diameter.
            EXPECT_NEAR(glm::length(glm::vec2(mesh.vertices[quad + k].position.x, mesh.vertices[quad + k].position.z)), 0.5f, 1e-5f);
            lowest = std::min(lowest, mesh.vertices[quad + k].position.y);
            highest = std::max(highest, mesh.vertices[quad + k].position.y);
        }
        if (first.position.y > 0.9f) {
            EXPECT_LT(first.colour.a, 0.02f) << "faded out to nothing at the top: no edge of its own";
        }
        // One ring of 8 quads takes 4 * 8 = 32 vertices, and rings are stored from the foot
        // upwards. Going back 32 therefore lands on the quad directly below, in the same stripe.
        if (quad >= 4 * 8) {
            EXPECT_LE(first.colour.a, mesh.vertices[quad - 4 * 8].colour.a) << "never stronger higher up the wall";
        }
    }
    EXPECT_EQ(strengthsAtTheFoot.size(), 2u) << "bright and dim stripes";
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 1);
    // Two triangles for each of two faces make 2 * 2 * 3 = 12 indices a quad.
    EXPECT_EQ(mesh.indices.size(), mesh.vertices.size() / 4 * 12) << "every quad faces both ways";
}

TEST(SafeZoneWall, TheStripesDriftAtTheSamePaceWhateverTheZonesSizeAndAClosedZoneStandsStill) {
    const struct {
        float diameter;
        float metresMoved;  // along the wall in one second
    } cases[] = {{20, 1.5f}, {400, 1.5f}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diameter);
        World world;
        GameObject& zone = world.createObject("Zone", nullptr, false);
        zone.transform().setLocalScale({c.diameter, 70, c.diameter});
        zone.addComponent<SafeZoneWall>();
        zone.setActive(true);
        for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
        const float turned = glm::angle(zone.transform().localRotation());
        // Angle times radius is the distance along the wall: 1.5 m is 0.15 radians at diameter 20
        // but 0.0075 at 400. At diameter 0 any finite turn gives zero, while a speed divided by
        // that radius would give a NaN and fail.
        EXPECT_NEAR(turned * c.diameter / 2, c.metresMoved, 0.05f);
        EXPECT_EQ(zone.transform().localScale().x, c.diameter) << "the wall only turns";
    }
}

}  // namespace
}  // namespace quarn::game
