/*
 * Walks components along a straight 10 m path on the z axis and compares where they end up with
 * speed multiplied by time. Track owns the world and the path, walker() puts a component of the
 * requested type on that path, and run() advances the world. Each test sets its walker's fields
 * before the first frame and reads the component and its transform afterwards.
 */
#include "engine/core/world.h"
#include "game/scenery/spline_walker.h"
#include "game/scenery/spline_walker_distance.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

struct Track {
    World world;
    spline::Spline& path = world.createObject("path").addComponent<spline::Spline>();
    Track() { path.points = {{0, 0, 0}, {0, 0, 10}}; }

    template <class Walker>
    Walker& walker() {
        auto& w = world.createObject("walker").addComponent<Walker>();
        w.Spline = &path;
        return w;
    }
    void run(double seconds) {
        // The frame count is truncated to a whole number: one second gives 50 frames of 0.02 s.
        for (int i = 0, n = static_cast<int>(seconds * 50); i < n; ++i) world.frame(0.02);
    }
};

TEST(SplineWalker, ANegativeSpeedMovesForwardAtTheSameMagnitude) {
    Track track;
    auto& walker = track.walker<SplineWalker>();
    walker.Speed = -0.1f;  // a tenth of the path per second
    track.run(2);
    EXPECT_GT(walker.Speed, 0);
    EXPECT_TRUE(walker.Forward);
    EXPECT_NEAR(walker.TF(), 0.2f, 0.01f);
    EXPECT_NEAR(walker.transform().position().z, 2, 0.1f);
}

TEST(SplineWalker, PingPongFlipsForwardAtAnEndAndKeepsIt) {
    Track track;
    auto& walker = track.walker<SplineWalker>();
    walker.Clamping = spline::Clamping::PingPong;
    walker.MoveByWorldUnits = true;
    walker.InitialF = 0.8f;
    walker.Speed = 4;
    track.run(1);  // 8 m start, 4 m on: bounced off the end at 10 m
    EXPECT_FALSE(walker.Forward);
    EXPECT_EQ(walker.Dir(), -1);
    EXPECT_NEAR(walker.transform().position().z, 8, 0.2f);
    // Another 4 m from the 8 m mark, still heading back, ends at 4 m.
    track.run(1);
    EXPECT_FALSE(walker.Forward);
    EXPECT_NEAR(walker.transform().position().z, 4, 0.2f);
}

TEST(SplineWalker, APathThatNeverInitialisesLeavesTheObjectWhereItWas) {
    Track track;
    // One point makes no stretch to walk along, so the position set below must survive fifty
    // frames.
    track.path.points = {{5, 0, 5}};
    auto& walker = track.walker<SplineWalker>();
    walker.Speed = 1;
    walker.transform().setPosition({1, 2, 3});
    track.run(1);
    EXPECT_EQ(walker.transform().position(), glm::vec3(1, 2, 3));
}

TEST(SplineWalkerDistance, KeepsItsPlaceInWorldUnitsFromItsStartingDistance) {
    Track track;
    auto& walker = track.walker<SplineWalkerDistance>();
    walker.InitialDistance = 3;
    walker.Speed = 2;
    walker.FastInterpolation = true;
    // A single frame at 2 m/s covers at most 0.04 m, which stays inside the 0.05 m tolerance
    // around the 3 m start.
    track.world.frame(0.02);
    EXPECT_NEAR(walker.transform().position().z, 3, 0.05f);
    track.run(1);
    EXPECT_NEAR(walker.Distance(), 5, 0.1f);
    EXPECT_NEAR(walker.transform().position().z, 5, 0.1f);
}

}  // namespace
}  // namespace quarn::game
