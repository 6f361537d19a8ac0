// Touch look driven by the engine's simulated touches on a 1920 x 1080 screen at 60 frames a second.
#include "game/control/mouse_looking_machine.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// A world with one look component and nothing else. The constructor runs a frame before any touch
// arrives, so each test begins with the component already started.
struct LookRig {
    World world;
    Input& input = world.addService<Input>(world);
    MouseLookingMachine& look = world.createObject("Look").addComponent<MouseLookingMachine>();

    LookRig() {
        input.setScreenSize({1920, 1080});
        frame();
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) world.frame(1.0 / 60);
    }
    // Each touch event gets a frame of its own, so the component sees going down, moving and
    // lifting as separate steps.
    void touch(int finger, TouchPhase phase, glm::vec2 at) {
        input.injectTouch(finger, phase, at);
        frame();
    }
};

// Sixty pixels count as one degree. The frame of the move adds 100 / 60 = 1.67 degrees, and the
// glide that follows brings the total to 2.5 times that, 4.17.
TEST(MouseLookingMachine, AJumpOfAHundredPixelsGlidesToAboutFourDegrees) {
    LookRig rig;
    rig.touch(0, TouchPhase::Began, {500, 500});
    rig.touch(0, TouchPhase::Moved, {600, 500});
    EXPECT_NEAR(rig.look.rotationX, 100.0f / 60, 1e-3f);
    rig.frame(40);  // finger held still
    EXPECT_NEAR(rig.look.rotationX, 100.0f / 60 * 2.5f, 1e-3f);
    EXPECT_NEAR(rig.look.rotationX, 4.17f, 0.01f);
}

// The yaw would be 359.5 + 60 / 60 = 360.5, but the excess is dropped: the result is exactly 0,
// not 0.5.
TEST(MouseLookingMachine, AYawReachingAFullTurnStartsAgainFromZero) {
    LookRig rig;
    rig.touch(0, TouchPhase::Began, {500, 500});
    rig.look.rotationXtemp = 359.5f;
    rig.touch(0, TouchPhase::Moved, {560, 500});  // one more degree
    EXPECT_FLOAT_EQ(rig.look.rotationX, 0);
}

// Each frame keeps 95 percent: 10 becomes 9.5 after one frame and 10 * 0.95^20 = 3.58 after
// twenty.
TEST(MouseLookingMachine, StunKicksThePitchAndDecaysByAFifthOfATenthEachFrame) {
    LookRig rig;
    rig.look.Stun(10);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.look.stunY, 9.5f);
    rig.frame(19);
    EXPECT_NEAR(rig.look.stunY, 3.58f, 0.01f);
}

TEST(MouseLookingMachine, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // At most one turn is added or taken away before the limits apply. So -400 becomes -40 and 370
    // becomes 10, but -800 only gets to -440 and is then held at -360.
    const Case cases[] = {{-400, -360, 360, -40}, {370, -60, 60, 10}, {-30, -60, 60, -30},
                          {80, -60, 60, 60},      {-800, -360, 360, -360}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MouseLookingMachine::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(MouseLookingMachine, FingersOutsideTheLookZoneTurnNothing) {
    struct Case {
        bool leftTouch;
        float x;
        bool turns;
    };
    // With leftTouch set, fingers to the left of a limit between 1500 and 1560 count; without it,
    // those to the right of a limit between 600 and 700.
    const Case cases[] = {{true, 1560, false}, {true, 1500, true}, {false, 600, false}, {false, 700, true}};
    for (const Case& c : cases) {
        LookRig rig;
        rig.look.leftTouch = c.leftTouch;
        rig.touch(0, TouchPhase::Began, {c.x, 500});
        // The drag heads for the nearer side edge, so a finger that starts outside the zone cannot
        // slide into it.
        rig.touch(0, TouchPhase::Moved, {c.x + (c.x < 960 ? -30 : 30), 500});
        EXPECT_EQ(rig.look.rotationX != 0, c.turns) << c.leftTouch << " " << c.x;
    }
}

TEST(MouseLookingMachine, LiftingTheTrackedFingerHandsOverWithoutAJump) {
    LookRig rig;
    rig.touch(0, TouchPhase::Began, {300, 500});
    rig.touch(1, TouchPhase::Began, {800, 500});  // the first finger keeps the view
    EXPECT_EQ(rig.look.index, 0);
    rig.touch(0, TouchPhase::Moved, {360, 500});
    rig.frame(40);
    const float settled = rig.look.rotationX;
    EXPECT_NEAR(settled, 60.0f / 60 * 2.5f, 1e-3f);
    // The remaining finger rests at 800, 440 pixels from where the lifted one was. Measuring
    // across that gap would swing the view by more than seven degrees, so the hand-over has to
    // start from the new finger's own position.
    rig.touch(0, TouchPhase::Ended, {360, 500});
    rig.frame(5);
    EXPECT_NEAR(rig.look.rotationX, settled, 1e-3f);
    // Still 0 although finger 1 now steers, so index is not the finger's number.
    EXPECT_EQ(rig.look.index, 0);
    rig.touch(1, TouchPhase::Moved, {830, 500});  // the remaining finger turns the view from here
    EXPECT_NEAR(rig.look.rotationX, settled + 30.0f / 60, 1e-3f);
}

TEST(MouseLookingMachine, PitchTurnsAboutTheLeftAxisAndYawAboutUp) {
    LookRig rig;
    // Both values are set so that the glide has no difference to work off and the yaw stays at 90.
    rig.look.rotationX = rig.look.rotationXtemp = 90;
    rig.touch(0, TouchPhase::Began, {500, 500});
    const glm::vec3 forward = rig.look.transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);  // a quarter turn right faces +x
    rig.look.bothAxis = false;
    rig.frame();
    EXPECT_NEAR(rig.look.transform().forward().z, 1, 1e-4f);  // no yaw shown without a yaw root
}

}  // namespace
}  // namespace quarn::game
