// The canopy's steering controls write the axes the diver reads.
#include "engine/input/accelerometer.h"
#include "game/dropin/steering_pad.h"
#include "game/dropin/tilt_steering.h"
#include "tests/game/dropin/drop_fixture.h"

namespace quarn::game::testing {
namespace {

glm::vec2 axes(Input& input) { return {input.getAxis("Horizontal"), input.getAxis("Vertical")}; }

TEST_F(DropFixture, TheStickAndTheTouchAreaSteerWhileHeldAndLetGoOnRelease) {
    load();
    frame();
    struct Case {
        bool fromTouchPoint;
        glm::vec2 down, moved, steer;
    };
    // A 200 x 200 control: the stick steers from its centre, the touch area from where the finger came down.
    const Case cases[] = {{false, {100, 100}, {200, 100}, {1, 0}},
                          {false, {100, 100}, {100, 50}, {0, -0.5f}},
                          {true, {20, 20}, {20, 160}, {0, 1}},
                          {true, {150, 150}, {80, 150}, {-0.5f, 0}}};
    for (const Case& c : cases) {
        auto& pad = world.createObject("Pad").addComponent<drop::SteeringPad>();
        pad.fromTouchPoint = c.fromTouchPoint;
        // The touch area divides the finger's travel by this reach: 20 to 160 is 140, a full 1,
        // and 150 to 80 is -70, so -0.5.
        pad.reach = 140;
        PointerEvent e;
        // The stick divides by half the control's size instead: from the centre at 100, moving to
        // 200 gives 100 / 100 = 1, and moving to 50 gives -50 / 100 = -0.5.
        e.localRect = {{0, 0}, {200, 200}};
        e.localPosition = c.down;
        pad.pointerDown(e);
        e.localPosition = c.moved;
        pad.drag(e);
        EXPECT_NEAR(axes(*input).x, c.steer.x, 1e-4) << c.fromTouchPoint;
        EXPECT_NEAR(axes(*input).y, c.steer.y, 1e-4) << c.fromTouchPoint;
        pad.pointerUp(e, true);
        // Letting go must clear both axes exactly, since the next case's pad writes to the same
        // two.
        EXPECT_EQ(axes(*input), glm::vec2(0));
    }
}

TEST_F(DropFixture, TiltingTheDeviceSteers) {
    load();
    auto& tilt = world.createObject("Tilt").addComponent<drop::TiltSteering>();
    // Gravity as felt by a device rolled 15 degrees to the right: about 2.54 sideways and -9.48
    // through the screen, with nothing along its length.
    Accelerometer::of(world).inject({9.81f * std::sin(glm::radians(15.0f)), 0, -9.81f * std::cos(glm::radians(15.0f))});
    frame();
    // The axis is a share of sines and not of angles, with 30 degrees as full tilt: 0.2588 / 0.5
    // gives about 0.518.
    EXPECT_NEAR(axes(*input).x, std::sin(glm::radians(15.0f)) / std::sin(glm::radians(30.0f)), 1e-4)
        << "half the full tilt to the right";
    EXPECT_NEAR(axes(*input).y, 0, 1e-4);
    // Switching the control off must clear the axes by itself; no frame runs before the check.
    tilt.gameObject().setActive(false);
    EXPECT_EQ(axes(*input), glm::vec2(0));
}

}  // namespace
}  // namespace quarn::game::testing
