/*
 * Pins the numeric behaviour that callers of the math helpers, the seeded random source and
 * transform parenting build on. The smoothing tests step at 60 frames per second and carry a
 * velocity from call to call. The random test runs two generators side by side, which agree only
 * while both make the same draws in the same order.
 */
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

TEST(Math, SmoothDampReachesAnOpacityTargetInAKnownNumberOfFrames) {
    // Opacity 0 -> 1 with smoothing time 0 at 60 frames per second, judged within 0.01 of the target.
    float value = 0, velocity = 0;
    int frames = 0;
    while (std::abs(value - 1.0f) >= 0.01f && frames < 100) {
        value = math::smoothDamp(value, 1.0f, velocity, 0.0f, INFINITY, 1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 1);
    // The velocity carries over between calls, so it is cleared with the value; a leftover speed
    // would change the frame count.
    value = 0, velocity = 0, frames = 0;
    while (std::abs(value - 1.0f) >= 0.01f && frames < 1000) {
        value = math::smoothDamp(value, 1.0f, velocity, 0.3f, INFINITY, 1.0f / 60);
        ++frames;
    }
    // With w = 2 / 0.3 = 6.67, wt = 6.64 is reached at 0.996 s, or 59.8 frames, so frame 60 is the
    // first one inside the limit.
    EXPECT_EQ(frames, 60) << "the critically damped curve (1 + wt) e^-wt falls under 1% at wt = 6.64";
}

TEST(Math, SmoothDampNeverOvershootsAndRespectsMaxSpeed) {
    float value = 0, velocity = 0;
    for (int i = 0; i < 600; ++i) {
        float before = value;
        value = math::smoothDamp(value, 10.0f, velocity, 0.5f, 2.0f, 1.0f / 60);
        EXPECT_LE(value, 10.0f);
        // A top speed of 2 per second allows 0.0333 per frame; the small addend absorbs float
        // rounding.
        EXPECT_LE(value - before, 2.0f / 60 + 1e-5f);
    }
}

TEST(Math, EulerAnglesRoundTripAndMatchDirections) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    for (Case c : {Case{{0, 90, 0}, {1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}}, Case{{0, 180, 0}, {0, 0, -1}},
                   Case{{30, 45, 10}, {}}}) {
        glm::quat q = math::euler(c.euler);
        glm::vec3 back = math::eulerAngles(q);
        // Compares rotations, not angle triples, because different Euler angles can describe the
        // same rotation.
        EXPECT_NEAR(math::angle(math::euler(back), q), 0.0f, 0.05f);
        // A zero forward marks a case that checks the round trip alone.
        if (c.forward != glm::vec3(0)) {
            glm::vec3 f = q * glm::vec3(0, 0, 1);
            EXPECT_NEAR(glm::distance(f, c.forward), 0.0f, 1e-5f);
        }
    }
    glm::quat look = math::lookRotation({1, 0, 0});
    EXPECT_NEAR(math::eulerAngles(look).y, 90.0f, 1e-3f);
}

TEST(Math, MoveTowardsAndLerpClamp) {
    EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(math::moveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(math::lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(math::lerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
}

TEST(Random, RangesHaveTheUsualEndsAndSeedsRepeat) {
    Random a(7), b(7);
    bool sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        int v = a.range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        EXPECT_EQ(v, b.range(0, 3));
        float f = a.range(1.0f, 2.0f);
        // The result is unused, but the draw keeps b in step with a; without it the next integer
        // comparison would fail.
        b.range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        // The integer range leaves out its upper end, so 2 is the largest value of range(0, 3).
        sawMax |= v == 2;
        EXPECT_LE(glm::length(a.insideUnitSphere()), 1.0f);
        b.insideUnitSphere();
    }
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST(Math, PerlinNoiseIsSmoothAndBounded) {
    for (float x = 0; x < 10; x += 0.37f) {
        float n = math::perlinNoise(x, 1.3f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_LT(std::abs(math::perlinNoise(x + 0.01f, 1.3f) - n), 0.05f);
    }
}

TEST(Transform, ParentingKeepsOrResetsTheWorldPose) {
    World world;
    GameObject& parent = world.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    GameObject& child = world.createObject("c");
    child.transform().setPosition({0, 0, 5});
    child.transform().setParent(&parent.transform(), true);
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(0, 0, 5)), 0, 1e-4f);
    GameObject& other = world.createObject("o");
    other.transform().setLocalPosition({0, 0, 1});
    other.transform().setParent(&parent.transform(), false);
    // The local pose is kept, so the parent's 90 degree turn carries (0, 0, 1) to (1, 0, 0), and
    // its position adds 10 on x.
    EXPECT_NEAR(glm::distance(other.transform().position(), glm::vec3(11, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(other.transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-4f);
}

}  // namespace
}  // namespace quarn
