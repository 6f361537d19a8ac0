/*
 * Checks the easing curves as plain functions of progress, then tweens run as routines on a
 * component. A small component supplies the position to move, and world frames of 0.1 s advance
 * it, so the expected positions can be worked out by hand. Starting a move takes its first step at
 * once, before a frame has run.
 */
#include "engine/core/world.h"
#include "kits/tween/tween.h"

#include <gtest/gtest.h>

namespace quarn::tween {
namespace {

TEST(Easing, CurvesMeetTheirEndpointsAndKnownMidpoints) {
    struct Case {
        Ease ease;
        float atQuarter, atHalf;
    };
    // The out curves mirror the in curves: EaseOutCubic at a quarter is 1 - 0.75^3 = 0.578125. The
    // in-out curves squeeze both halves together: EaseInOutQuad at a quarter is 2 * 0.25^2 =
    // 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},          {Ease::EaseInQuad, 0.0625f, 0.25f},
        {Ease::EaseOutQuad, 0.4375f, 0.75f},  {Ease::EaseInOutQuad, 0.125f, 0.5f},
        {Ease::EaseInCubic, 0.015625f, 0.125f}, {Ease::EaseOutCubic, 0.578125f, 0.875f},
        {Ease::EaseInOutCubic, 0.0625f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(evaluate(c.ease, 0), 0) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(evaluate(c.ease, 1), 1) << static_cast<int>(c.ease);
        EXPECT_NEAR(evaluate(c.ease, 0.25f), c.atQuarter, 1e-6) << static_cast<int>(c.ease);
        EXPECT_NEAR(evaluate(c.ease, 0.5f), c.atHalf, 1e-6) << static_cast<int>(c.ease);
    }
}

TEST(Easing, EaseOutBackOvershootsThenSettlesAndInputIsClamped) {
    EXPECT_NEAR(evaluate(Ease::EaseOutBack, 0), 0, 1e-6);
    EXPECT_NEAR(evaluate(Ease::EaseOutBack, 1), 1, 1e-6);
    float peak = 0;
    // Samples the whole curve for its highest point, which must pass the target by between 5 and
    // 15 percent.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, evaluate(Ease::EaseOutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
    // Unclamped, squaring would give 9 here and 49 below.
    EXPECT_FLOAT_EQ(evaluate(Ease::EaseInQuad, -3), 0);
    EXPECT_FLOAT_EQ(evaluate(Ease::EaseInQuad, 7), 1);
}

struct Mover : Component {
    glm::vec3 position{0};
    void slide(TweenTiming timing, glm::vec3 target) {
        // The routine's name is the key: a second slide replaces the one still running, so two
        // moves never write the position in turn. The lambdas capture this, which holds because
        // the routine belongs to the component.
        restartRoutine("slide", moveTo(time(), timing, [this] { return position; },
                                       [this](glm::vec3 p) { position = p; }, target));
    }
};

TEST(Tween, MovesAlongTheCurveInUnscaledTimeAndEndsExactlyOnTarget) {
    World world;
    auto& mover = world.createObject("m").addComponent<Mover>();
    world.time().timeScale = 0;  // a paused game still animates its menus
    mover.position = {2, 0, 0};
    // Ten units in 0.5 s is 2 per frame. The fifth frame arrives at 12 and the sixth shows that it
    // stays there.
    mover.slide({0.5f, Ease::Linear, 0}, {12, 0, 0});
    EXPECT_FLOAT_EQ(mover.position.x, 2) << "the first step is the start";
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        world.frame(0.1);
        seen.push_back(mover.position.x);
    }
    const std::vector<float> expected{4, 6, 8, 10, 12, 12};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4) << i;
}

TEST(Tween, DelayHoldsTheStartAndRestartingReplacesTheRunningMove) {
    World world;
    auto& mover = world.createObject("m").addComponent<Mover>();
    mover.slide({0.2f, Ease::Linear, 0.3f}, {10, 0, 0});
    // These three frames use up the 0.3 s delay; the fourth is half of the 0.2 s move, hence 5.
    for (int i = 0; i < 3; ++i) world.frame(0.1);
    EXPECT_FLOAT_EQ(mover.position.x, 0) << "still waiting";
    world.frame(0.1);
    EXPECT_NEAR(mover.position.x, 5, 1e-4);
    mover.slide({0.1f, Ease::Linear, 0}, {-1, 0, 0});
    // Longer than both moves, so a surviving first one would have had time to reach 10.
    for (int i = 0; i < 5; ++i) world.frame(0.1);
    EXPECT_FLOAT_EQ(mover.position.x, -1) << "the first move no longer pulls toward 10";
}

TEST(Tween, StopsWithItsOwnersObject) {
    World world;
    auto& mover = world.createObject("m").addComponent<Mover>();
    mover.slide({1.0f, Ease::Linear, 0}, {10, 0, 0});
    world.frame(0.1);
    mover.gameObject().setActive(false);
    const float frozen = mover.position.x;
    // Two seconds, well past the 0.9 s the move had left, so it would have shown if it were still
    // running.
    for (int i = 0; i < 20; ++i) world.frame(0.1);
    EXPECT_FLOAT_EQ(mover.position.x, frozen);
}

TEST(Tween, ZeroDurationJumpsAtOnce) {
    World world;
    auto& mover = world.createObject("m").addComponent<Mover>();
    mover.slide({0, Ease::EaseOutBack, 0}, {3, 4, 5});
    // No frame runs before this check: the jump happens inside slide, and the overshooting curve
    // leaves no trace.
    EXPECT_EQ(mover.position, glm::vec3(3, 4, 5));
}

}  // namespace
}  // namespace quarn::tween
