// The on-screen controls driven by real touches through the UI system.
#include "kits/touch/hold_button.h"
#include "kits/touch/on_screen_joystick.h"
#include "kits/touch/pedal.h"
#include "kits/touch/press_button.h"
#include "kits/touch/steering_wheel.h"
#include "tests/engine/ui/ui_fixture.h"

#include <vector>

namespace quarn::touch {
namespace {

using quarn::testing::UiFixture;

// The tests send touches for pointer 0 and read the result through static calls that take the
// world, not through the stick. The square spans 100 to 400 on both axes, so the stick rests at
// (250, 250) and reaches full deflection 150 units from there.
class JoystickTest : public UiFixture {
protected:
    // A 300 x 300 stick from (100, 100) with its knob, and a sprint button above it.
    JoystickTest() {
        OnScreenJoystick::state(world) = {};
        GameObject& area = element("Joystick", {100, 100}, {300, 300});
        area.addComponent<Image>();
        knob = element("Knob", {150, 150}, {60, 60}, &area).getComponent<RectTransform>();
        sprint = &element("Sprint", {200, 450}, {100, 100});
        sprint->addComponent<Image>();
        // Hidden at the start, so a test that later finds it active knows the stick has shown it.
        sprint->setActive(false);
        stick = &area.addComponent<OnScreenJoystick>();
        stick->sprintButton = sprint;
        world.frame(1.0 / 60);
    }
    glm::vec3 direction() { return OnScreenJoystick::Direction(world); }

    OnScreenJoystick* stick = nullptr;
    RectTransform* knob = nullptr;
    GameObject* sprint = nullptr;
};

TEST_F(JoystickTest, DeflectionFollowsTheFingerInsideTheUnitCircle) {
    struct Case {
        glm::vec2 finger;
        glm::vec3 expected;
    };
    // The expected value is the offset from (250, 250) divided by 150, cut to length 1. (175, 250)
    // gives -75 / 150 = -0.5; the corner (400, 400) gives (1, 1), which shrinks to 0.70711 on each
    // axis; (900, 250) gives 4.33, which is held at 1.
    const Case cases[] = {
        {{250, 250}, {0, 0, 0}},     {{400, 250}, {1, 0, 0}},          {{175, 250}, {-0.5f, 0, 0}},
        {{250, 100}, {0, -1, 0}},    {{400, 400}, {0.70711f, 0.70711f, 0}}, {{900, 250}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each touch begins at the rest point, so the finger at x = 900, far outside the square,
        // still steers the stick it went down on.
        ui.pointer(0, TouchPhase::Began, {250, 250});
        ui.pointer(0, TouchPhase::Moved, c.finger);
        EXPECT_NEAR(direction().x, c.expected.x, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(direction().y, c.expected.y, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_EQ(direction().z, 0);
        // The knob moves 100 units at full deflection, so -0.5 puts it at x = -50.
        EXPECT_NEAR(knob->anchoredPosition.x, c.expected.x * 100, 1e-2f);
        ui.pointer(0, TouchPhase::Ended, c.finger);
        // Letting go returns direction and knob to exactly zero, which also gives the next case a
        // clean start.
        EXPECT_EQ(direction(), glm::vec3(0));
        EXPECT_EQ(knob->anchoredPosition, glm::vec2(0));
    }
}

TEST_F(JoystickTest, PushingForwardOffersSprintAndSlidingOntoItLatchesTheStick) {
    ui.pointer(0, TouchPhase::Began, {250, 250});
    ui.pointer(0, TouchPhase::Moved, {250, 390});  // 0.93 forward
    EXPECT_TRUE(sprint->activeSelf());
    ui.pointer(0, TouchPhase::Moved, {250, 300});  // back below 0.8
    EXPECT_FALSE(sprint->activeSelf());
    // 145 / 150 = 0.97 is past the threshold again, so the sprint button is showing before the
    // finger slides onto it.
    ui.pointer(0, TouchPhase::Moved, {250, 395});
    ui.pointer(0, TouchPhase::Moved, {250, 500});  // onto the sprint button
    EXPECT_TRUE(OnScreenJoystick::IsSprinting(world));
    ui.pointer(0, TouchPhase::Ended, {250, 500});
    EXPECT_EQ(direction(), glm::vec3(0, 1, 0));  // the player keeps running with the finger off
    EXPECT_TRUE(OnScreenJoystick::IsSprinting(world));
}

TEST_F(JoystickTest, ForbiddingSprintReleasesTheLatchOnTheNextFrame) {
    ui.pointer(0, TouchPhase::Began, {250, 250});
    ui.pointer(0, TouchPhase::Moved, {250, 395});
    ui.pointer(0, TouchPhase::Moved, {250, 500});
    ui.pointer(0, TouchPhase::Ended, {250, 500});
    // Forbidding sprint does not drop the latch by itself: the run still counts as sprinting until
    // a frame has passed.
    OnScreenJoystick::AllowSprint(world, false);  // crouching
    EXPECT_TRUE(OnScreenJoystick::IsSprinting(world));
    world.frame(1.0 / 60);
    EXPECT_FALSE(OnScreenJoystick::IsSprinting(world));
    // The finger was lifted before the latch went, so nothing is left to hold a direction.
    EXPECT_EQ(direction(), glm::vec3(0));
    EXPECT_FALSE(sprint->activeSelf());
    ui.pointer(0, TouchPhase::Began, {250, 395});  // no sprint offered while it is forbidden
    EXPECT_FALSE(sprint->activeSelf());
    ui.pointer(0, TouchPhase::Ended, {250, 395});
    OnScreenJoystick::AllowSprint(world, true);  // standing again
    world.frame(1.0 / 60);
    // Touching down at 0.97 forward is enough to offer sprint; no move is needed.
    ui.pointer(0, TouchPhase::Began, {250, 395});
    EXPECT_TRUE(sprint->activeSelf());
}

TEST_F(JoystickTest, ForbiddingSprintUnderASteeringFingerKeepsTheWalkAndHidesTheSprintButton) {
    ui.pointer(0, TouchPhase::Began, {250, 250});
    ui.pointer(0, TouchPhase::Moved, {250, 390});
    ASSERT_TRUE(sprint->activeSelf());
    // About (0, 0.93, 0), from 140 / 150. It is taken before sprint is forbidden, so the exact
    // comparison below shows that the frame left the walk untouched.
    const glm::vec3 walking = direction();
    OnScreenJoystick::AllowSprint(world, false);  // aiming on the move
    world.frame(1.0 / 60);
    EXPECT_EQ(direction(), walking);
    EXPECT_FALSE(sprint->activeSelf());
    // Only the sprint offer goes away; the knob must stay under the finger, unlike the latched
    // case, where everything returns to rest.
    EXPECT_NE(knob->anchoredPosition, glm::vec2(0));
    ui.pointer(0, TouchPhase::Ended, {250, 390});
    EXPECT_EQ(direction(), glm::vec3(0));
}

TEST_F(JoystickTest, ANewStickStartsAtRestEvenAfterALatchedRun) {
    ui.pointer(0, TouchPhase::Began, {250, 250});
    ui.pointer(0, TouchPhase::Moved, {250, 395});
    ui.pointer(0, TouchPhase::Moved, {250, 500});
    ui.pointer(0, TouchPhase::Ended, {250, 500});
    // No frame runs between this call and the creation of the next stick, so the new one meets a
    // run that is still latched and a ban that has not yet taken effect.
    OnScreenJoystick::AllowSprint(world, false);  // and the fight ended crouching
    ASSERT_TRUE(OnScreenJoystick::IsSprinting(world));
    GameObject& next = element("Next Stick", {100, 100}, {300, 300});
    next.addComponent<Image>();
    next.addComponent<OnScreenJoystick>();
    world.frame(1.0 / 60);
    EXPECT_FALSE(OnScreenJoystick::IsSprinting(world));
    EXPECT_EQ(direction(), glm::vec3(0));
    // The ban set through the old stick's world must not carry over: the new stick starts with
    // sprint allowed and no cancel pending.
    EXPECT_TRUE(OnScreenJoystick::state(world).sprintAllowed);
    EXPECT_FALSE(OnScreenJoystick::state(world).cancelRequest);
}

TEST_F(JoystickTest, AStickPivotedOnItsRightEdgeReadsTheSameDeflection) {
    auto* area = stick->gameObject().getComponent<RectTransform>();
    // With the pivot in the far corner the anchored position names that corner, 100 + 300 = 400 on
    // each axis. A deflection measured from the pivot instead of the middle would read (0, -1) for
    // the touch below, not (1, 0).
    area->pivot = {1, 1};
    area->anchoredPosition = {400, 400};  // same square on screen
    ui.pointer(0, TouchPhase::Began, {400, 250});
    EXPECT_NEAR(direction().x, 1, 1e-4f);
    EXPECT_NEAR(direction().y, 0, 1e-4f);
}

TEST_F(UiFixture, HoldAndPressButtonsReportTheFingerGoingDownAndUp) {
    GameObject& holdObject = element("Fire", {0, 0}, {100, 100});
    holdObject.addComponent<Image>();
    auto& hold = holdObject.addComponent<HoldButton>();
    std::vector<bool> held;
    // Every report is kept, so the comparison below checks order and number as well: sliding off
    // must add neither an early false nor a second true.
    hold.onHold.addListener([&](bool v) { held.push_back(v); });
    GameObject& pressObject = element("Jump", {200, 0}, {100, 100});
    pressObject.addComponent<Image>();
    int presses = 0;
    pressObject.addComponent<PressButton>().onPress.addListener([&] { ++presses; });

    ui.pointer(0, TouchPhase::Began, {50, 50});
    ui.pointer(0, TouchPhase::Moved, {600, 600});  // slides off and lets go elsewhere
    ui.pointer(0, TouchPhase::Ended, {600, 600});
    EXPECT_EQ(held, (std::vector<bool>{true, false}));
    // A second pointer id is used here, separate from the finger that worked the hold button.
    ui.pointer(1, TouchPhase::Began, {250, 50});
    EXPECT_EQ(presses, 1);  // at once, before the finger lifts
    ui.pointer(1, TouchPhase::Ended, {250, 50});
    EXPECT_EQ(presses, 1);
}

TEST_F(UiFixture, PedalRisesWhileHeldAndFallsWhenReleased) {
    GameObject& o = element("Gas", {0, 0}, {100, 100});
    o.addComponent<Image>();
    auto& pedal = o.addComponent<Pedal>();
    pedal.riseTime = 0.5f, pedal.fallTime = 0.25f;
    std::vector<float> values;
    pedal.onValue.addListener([&](float v) { values.push_back(v); });
    ui.pointer(0, TouchPhase::Began, {50, 50});
    // 10 frames of 0.025 s make 0.25 s, half of the 0.5 s rise time.
    for (int i = 0; i < 10; ++i) world.frame(0.025);
    EXPECT_NEAR(pedal.value(), 0.5f, 1e-4f);
    // Another 0.5 s would carry the value to 1.5, so this also checks that it stops at 1.
    for (int i = 0; i < 20; ++i) world.frame(0.025);
    EXPECT_FLOAT_EQ(pedal.value(), 1);
    const std::size_t reports = values.size();
    world.frame(0.025);
    EXPECT_EQ(values.size(), reports);  // no change, no report
    ui.pointer(0, TouchPhase::Ended, {50, 50});
    // 0.125 s is half of the 0.25 s fall time, so the value drops from 1 to 0.5.
    for (int i = 0; i < 5; ++i) world.frame(0.025);
    EXPECT_NEAR(pedal.value(), 0.5f, 1e-4f);
    // 0.25 s more would take it to -0.5; it has to stop at 0.
    for (int i = 0; i < 10; ++i) world.frame(0.025);
    EXPECT_FLOAT_EQ(pedal.value(), 0);
}

TEST_F(UiFixture, SteeringWheelTurnsWithTheFingerUpToItsLockAndComesBack) {
    GameObject& o = element("Wheel", {200, 200}, {200, 200});  // centred on (200, 200)
    o.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    o.addComponent<Image>();
    auto& wheel = o.addComponent<SteeringWheel>();
    // The value is the angle over maxAngle, so 45 degrees reads 0.5, and releasing gives back 90
    // degrees each second.
    wheel.maxAngle = 90, wheel.returnSpeed = 90;
    ui.pointer(0, TouchPhase::Began, {200, 300});  // top of the wheel
    ui.pointer(0, TouchPhase::Moved, {270, 270});  // an eighth of a turn clockwise
    EXPECT_NEAR(wheel.value(), 0.5f, 1e-3f);
    // Passing through the right edge makes the drag go 45, 90, then 180 degrees clockwise, so the
    // way round is never in doubt.
    ui.pointer(0, TouchPhase::Moved, {300, 200});
    ui.pointer(0, TouchPhase::Moved, {200, 100});  // past the lock
    EXPECT_FLOAT_EQ(wheel.value(), 1);
    ui.pointer(0, TouchPhase::Ended, {200, 100});
    // 25 frames of 0.02 s at 90 degrees a second undo 45 of the 90 degrees. The turn past the lock
    // must not have been stored, or the wheel would still read 1 here.
    for (int i = 0; i < 25; ++i) world.frame(0.02);  // 45 degrees back
    EXPECT_NEAR(wheel.value(), 0.5f, 1e-3f);
    // A full second allows 90 degrees of return with only 45 left, so the wheel must stop at the
    // centre and not swing past it.
    for (int i = 0; i < 50; ++i) world.frame(0.02);
    EXPECT_FLOAT_EQ(wheel.value(), 0);
}

}  // namespace
}  // namespace quarn::touch
