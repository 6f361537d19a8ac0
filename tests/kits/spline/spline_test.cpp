/*
 * Checks splines built from points in code: the exact curve against its fast approximation,
 * conversion between distance and relative position, behaviour at the ends, and a controller that
 * travels a path over world frames. Relative position, tf, runs from 0 at the start to 1 at the
 * end, while distances are in world units.
 */
#include "engine/core/world.h"
#include "kits/spline/spline.h"
#include "kits/spline/spline_controller.h"

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include <vector>

namespace quarn::spline {
namespace {

// Fills in the points and the closed flag before initialize(), which works from them. The world
// owns the returned spline, so the reference must not outlive it. Too few points still return a
// spline, just not an initialised one.
Spline& makeSpline(World& world, std::vector<glm::vec3> points, bool closed = false) {
    auto& path = world.createObject("path").addComponent<Spline>();
    path.points = std::move(points);
    path.closed = closed;
    path.initialize();
    return path;
}

const std::vector<glm::vec3> kWindingRoad{{0, 0, 0}, {10, 0, 5}, {20, 2, -5}, {35, 0, 0}, {40, 0, 20}};

TEST(Spline, FastEvaluationStaysCloseToTheExactCurve) {
    World world;
    Spline& road = makeSpline(world, kWindingRoad);
    ASSERT_TRUE(road.isInitialized());
    // 201 samples, with both ends included.
    for (int i = 0; i <= 200; ++i) {
        const float tf = i / 200.0f;
        EXPECT_LT(glm::distance(road.positionAt(tf), road.positionAt(tf, Evaluation::Fast)), 0.05f) << tf;
        // The rotation left over after undoing the fast orientation; equal orientations leave 0
        // degrees.
        const float turn = glm::degrees(glm::angle(road.orientationAt(tf) * glm::inverse(road.orientationAt(tf, Evaluation::Fast))));
        EXPECT_LT(turn, 2.0f) << tf;
        EXPECT_NEAR(road.tfToDistance(tf), road.tfToDistance(tf, Evaluation::Fast), 0.01f) << tf;
    }
}

TEST(Spline, DistanceAndRelativePositionConvertBothWays) {
    World world;
    Spline& road = makeSpline(world, kWindingRoad);
    for (float d : {0.0f, 3.0f, 17.5f, 40.0f, road.length()}) {
        // Distance to tf and back must give the same distance. Both directions use the same
        // evaluation, as mixing them would add the gap between exact and fast.
        EXPECT_NEAR(road.tfToDistance(road.distanceToTF(d)), d, 1e-3f) << d;
        EXPECT_NEAR(road.tfToDistance(road.distanceToTF(d, Evaluation::Fast), Evaluation::Fast), d, 1e-3f) << d;
    }
    // Distances off either end are held to the ends instead of extrapolating.
    EXPECT_FLOAT_EQ(road.distanceToTF(-5), 0);
    EXPECT_FLOAT_EQ(road.distanceToTF(road.length() + 5), 1);
}

TEST(Spline, AStraightPathMeasuresItsLengthAndFacesAlongIt) {
    World world;
    Spline& line = makeSpline(world, {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    EXPECT_NEAR(line.length(), 10, 1e-3f);
    const glm::vec3 ahead = line.orientationAt(0.3f) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(ahead.z, 1, 1e-4f);
    line.transform().setLocalScale({2, 2, 2});
    // Initialised again after the scale changed, so the length is measured anew: 10 local units at
    // scale 2 make 20.
    line.initialize();
    EXPECT_NEAR(line.length(), 20, 1e-3f);  // lengths are in world units
}

TEST(Spline, ClampingAtTheEnds) {
    struct Case {
        float value;
        Clamping clamping;
        float expected;
        int direction;  // after, starting from +1
    };
    // PingPong reflects at the ends: 1.2 comes back to 2 - 1.2 = 0.8 heading backwards, while 2.5
    // turns at 1 and again at 0, ending at 0.5 heading forwards. Loop wraps 1.2 to 0.2 but leaves
    // exactly 1 alone.
    const Case cases[] = {
        {0.4f, Clamping::Clamp, 0.4f, 1},     {1.2f, Clamping::Clamp, 1.0f, 1},
        {-0.2f, Clamping::Clamp, 0.0f, 1},    {1.2f, Clamping::Loop, 0.2f, 1},
        {-0.25f, Clamping::Loop, 0.75f, 1},   {1.0f, Clamping::Loop, 1.0f, 1},
        {1.2f, Clamping::PingPong, 0.8f, -1}, {-0.3f, Clamping::PingPong, 0.3f, -1},
        {2.5f, Clamping::PingPong, 0.5f, 1},
    };
    for (const Case& c : cases) {
        int direction = 1;
        EXPECT_NEAR(applyClamping(c.value, direction, c.clamping), c.expected, 1e-6f) << c.value;
        EXPECT_EQ(direction, c.direction) << c.value;
    }
}

TEST(Spline, MoveStepsAdvanceByRelativeAmountOrWorldDistance) {
    World world;
    Spline& line = makeSpline(world, {{0, 0, 0}, {0, 0, 10}});
    for (Evaluation how : {Evaluation::Exact, Evaluation::Fast}) {
        // Each move updates tf and direction, so the steps build on one another: from 2, 3 units
        // on is 5, a tenth of the 10-unit line is 6, and 7 more would be 13, which reflects to 7
        // and turns the direction round.
        float tf = line.distanceToTF(2, how);
        int direction = 1;
        EXPECT_NEAR(line.moveByDistance(tf, direction, 3, Clamping::Clamp, how).z, 5, 1e-3f);
        EXPECT_NEAR(line.moveByRelative(tf, direction, 0.1f, Clamping::Clamp, how).z, 6, 1e-3f);
        EXPECT_NEAR(line.moveByDistance(tf, direction, 7, Clamping::PingPong, how).z, 7, 1e-3f);
        EXPECT_EQ(direction, -1);
    }
}

TEST(Spline, FewerThanTwoPointsNeverInitialise) {
    World world;
    EXPECT_FALSE(makeSpline(world, {}).isInitialized());
    EXPECT_FALSE(makeSpline(world, {{1, 2, 3}}).isInitialized());
}

TEST(SplineController, DrivesAlongThePathUntilSwitchedOff) {
    World world;
    Spline& line = makeSpline(world, {{0, 0, 0}, {0, 0, 100}});
    auto& truck = world.createObject("Main").addComponent<SplineController>();
    truck.spline = &line;
    truck.speed = 10;
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    const float travelled = truck.transform().position().z;
    // One second at speed 10. The tolerance of 0.5 allows for about three frames of travel, at 10
    // / 60 = 0.17 a frame.
    EXPECT_NEAR(travelled, 10, 0.5f);
    truck.setEnabled(false);
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(truck.transform().position().z, travelled);
}

}  // namespace
}  // namespace quarn::spline
