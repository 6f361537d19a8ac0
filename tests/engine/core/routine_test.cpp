/*
 * Drives coroutine routines with frames of a fixed length and checks on which frame they wake, and
 * what stops them. Most tests hand a wait function to the endless loop in Runner, whose step count
 * then equals the number of completed waits. A routine runs up to its first wait when it is
 * started, so the first step can come no earlier than the next frame.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

constexpr double kFrame = 1.0 / 60;

// Runs whatever routine a test hands it and counts the steps it passed.
struct Runner : Component {
    int steps = 0;
    // The wait is a plain function pointer, so the lambdas passed in cannot capture anything. Both
    // parameters are copied into the coroutine frame, but steps is reached through this, so the
    // component must outlive the routine.
    Routine counting(WaitAwaiter (*wait)(double), double seconds) {
        for (;;) {
            co_await wait(seconds);
            ++steps;
        }
    }
};

TEST(Routines, GameTimeWaitFreezesAtTimeScaleZeroWhileRealTimeWaitCompletes) {
    World world;
    auto& game = world.createObject("g").addComponent<Runner>();
    auto& real = world.createObject("r").addComponent<Runner>();
    game.startRoutine(game.counting(waitSeconds, 0.5));
    real.startRoutine(real.counting(waitRealSeconds, 0.5));
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) world.frame(kFrame);
    EXPECT_EQ(game.steps, 0);
    // 60 frames are 1 s of real time, which holds two waits of 0.5 s.
    EXPECT_EQ(real.steps, 2);
    world.time().timeScale = 1;
    for (int i = 0; i < 30; ++i) world.frame(kFrame);
    EXPECT_EQ(game.steps, 1) << "wakes on the frame that reaches 0.5 s exactly";
}

TEST(Routines, WaitTimesAreExactInFrames) {
    struct Case {
        double seconds;
        int framesToWake;
    };
    // A wait of 0 still costs one frame; the others take seconds times 60, such as 0.1 s in 6
    // frames.
    for (Case c : {Case{0.0, 1}, Case{0.5, 30}, Case{2.0, 120}, Case{0.1, 6}}) {
        World world;
        auto& r = world.createObject("o").addComponent<Runner>();
        r.startRoutine(r.counting(waitSeconds, c.seconds));
        int frames = 0;
        while (r.steps == 0 && frames < 1000) world.frame(kFrame), ++frames;
        EXPECT_EQ(frames, c.framesToWake) << c.seconds << " s";
    }
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrDestroyed) {
    World world;
    GameObject& o = world.createObject("o");
    auto& r = o.addComponent<Runner>();
    r.startRoutine(r.counting([](double) { return nextFrame(); }, 0));
    world.frame(kFrame);
    EXPECT_EQ(r.steps, 1);
    // Switching off ends the routine for good, so the frame after switching on again adds no step.
    o.setActive(false);
    o.setActive(true);
    world.frame(kFrame);
    EXPECT_EQ(r.steps, 1) << "reactivation does not bring a stopped routine back";
    r.startRoutine(r.counting([](double) { return nextFrame(); }, 0));
    world.destroy(o);
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST(Routines, RestartedRoutineLeavesOneRunning) {
    World world;
    auto& r = world.createObject("o").addComponent<Runner>();
    // Each restart replaces the routine of the same name. Three left running side by side would
    // make three steps in the frame below, not one.
    for (int i = 0; i < 3; ++i) r.restartRoutine("count", r.counting([](double) { return nextFrame(); }, 0));
    world.frame(kFrame);
    EXPECT_EQ(r.steps, 1);
    EXPECT_EQ(world.routines().size(), 1u);
    EXPECT_TRUE(r.isRoutineRunning("count"));
    r.stopRoutine("count");
    EXPECT_FALSE(r.isRoutineRunning("count"));
}

TEST(Routines, RunUpToTheirFirstWaitAtOnceAndAwaitChildren) {
    struct Nested : Component {
        std::vector<std::string> trace;
        Routine child() {
            trace.push_back("child begins");
            co_await nextFrame();
            trace.push_back("child ends");
        }
        Routine parent() {
            trace.push_back("parent begins");
            co_await child();
            trace.push_back("parent resumes");
        }
    };
    World world;
    auto& n = world.createObject("o").addComponent<Nested>();
    n.startRoutine(n.parent());
    EXPECT_EQ(n.trace, (std::vector<std::string>{"parent begins", "child begins"}));
    world.frame(kFrame);
    // The child wakes and ends in the first frame. The second leaves room for the parent, so the
    // test does not fix which of the two frames resumes it.
    world.frame(kFrame);
    EXPECT_EQ(n.trace.back(), "parent resumes");
}

TEST(Routines, ConditionWaitAndDelayedCalls) {
    World world;
    auto& r = world.createObject("o").addComponent<Runner>();
    bool open = false;
    int calls = 0, ticks = 0;
    // A lambda coroutine reads its captures through the lambda object, which is not copied into
    // the coroutine frame. That is why gate is a named local that lives past the end of its
    // routine.
    auto gate = [&]() -> Routine {
        co_await waitUntil([&] { return open; });
        ++calls;
    };
    r.startRoutine(gate());
    r.invoke("later", 1.0, [&] { ++calls; });
    r.invokeRepeating("tick", 0.0, 0.25, [&] { ++ticks; });
    for (int i = 0; i < 30; ++i) world.frame(kFrame);
    EXPECT_EQ(calls, 0);
    open = true;
    for (int i = 0; i < 30; ++i) world.frame(kFrame);
    // One call comes from the opened gate, the other from "later", due at 1.0 s, which is frame
    // 60.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(r.isInvoking("tick"));
    // The ticks fall at about 0.017, 0.267, 0.517 and 0.767 s; a fifth would be due at 1.017 s,
    // just after these 60 frames.
    EXPECT_EQ(ticks, 4) << "a delay of 0 lasts one frame: 1/60 s, then every 0.25 s";
    r.cancelInvoke("tick");
    world.frame(1.0);
    EXPECT_EQ(ticks, 4);
}

TEST(Routines, FixedStepWaitsFollowTheFixedClock) {
    World world;
    auto& r = world.createObject("o").addComponent<Runner>();
    r.startRoutine(r.counting([](double) { return nextFixedStep(); }, 0));
    for (int i = 0; i < 60; ++i) world.frame(kFrame);
    EXPECT_EQ(r.steps, 50) << "one second of 0.02 s steps";
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) world.frame(kFrame);
    EXPECT_EQ(r.steps, 50) << "no fixed steps while the time scale is 0";
}

TEST(Routines, AnExceptionStopsOnlyItsRoutine) {
    World world;
    auto& r = world.createObject("o").addComponent<Runner>();
    auto failing = []() -> Routine {
        // Waiting first makes the throw happen inside world.frame and not inside startRoutine.
        co_await nextFrame();
        throw std::runtime_error("boom");
    };
    r.startRoutine(failing());
    r.startRoutine(r.counting([](double) { return nextFrame(); }, 0));
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_TRUE(world.log().contains("boom"));
    // The counting routine steps in both frames, including the one in which its neighbour throws.
    EXPECT_EQ(r.steps, 2);
}

}  // namespace
}  // namespace quarn
