// The diver's camera work on the skydive rig.
#include "engine/render/camera.h"
#include "tests/game/dropin/drop_fixture.h"

namespace quarn::game::testing {
namespace {

// The entry is dereferenced unchecked, so the index must name a filled slot of
// cameraFollowTransform.
Transform& followPoint(drop::SkyDiver& diver, int index) { return *diver.cameraFollowTransform[index]; }

TEST_F(DropFixture, TheFlightPutsTheRigOnThePlanesViewPointLookingAtThePlaneAndSwitchesItOn) {
    load();
    camera::FollowCameraRig& rig = *world.findObjectOfType<camera::FollowCameraRig>(true);
    EXPECT_FALSE(rig.enabled());
    skipTheLobby();
    // The rig was off after loading, so this wait shows that the flight itself switches it on,
    // within a second of leaving the lobby.
    ASSERT_TRUE(runUntil([&] { return rig.enabled(); }, 1));
    EXPECT_EQ(rig.target.get(), plane->cameraPoint.get());
    EXPECT_TRUE(diver->isSpeedLerp());
    EXPECT_TRUE(rig.gameObject().getComponent<Camera>()->enabled());
}

TEST_F(DropFixture, AJumpRampsTheRigUpOntoTheFreeFallPointAndShowsTheWindOnceItPassesTwo) {
    load(400);
    toFreeFall();
    camera::FollowCameraRig& rig = *diver->rig();
    EXPECT_EQ(rig.target.get(), &followPoint(*diver, diver->freeFallCameraIndex));
    // A jump begins the ramp near the bottom, so straight after it the speed must still be almost
    // nothing.
    EXPECT_LT(rig.moveSpeed, 0.2f);
    GameObject& wind = *diver->flayerEffect;
    EXPECT_FALSE(wind.activeSelf());
    ASSERT_TRUE(runUntil([&] { return rig.moveSpeed > 2; }, 1));
    // The wind need not change in the very frame whose speed first passes 2, so one more frame is
    // run before it is checked.
    frame();
    EXPECT_TRUE(wind.activeSelf());
    ASSERT_TRUE(runUntil([&] { return !diver->isSpeedLerp(); }, 4));
    // The comparison is exact, so a finished ramp must land on the diver's own two speeds and not
    // merely come close to them.
    EXPECT_EQ(rig.moveSpeed, diver->cameraMoveSpeed);
    EXPECT_EQ(rig.turnSpeed, diver->cameraTurnSpeed);
}

TEST_F(DropFixture, ARampStartedDuringAnotherStartsAgainFromTheBottom) {
    load(400);
    toFreeFall();
    // A condition that is never true simply lets the full second pass. The same idiom is used
    // wherever a test only needs time to go by.
    runUntil([] { return false; }, 1);
    camera::FollowCameraRig& rig = *diver->rig();
    ASSERT_GT(rig.moveSpeed, 4);
    diver->CameraSpeed(1);
    // No frame runs between the call and this check, so CameraSpeed must reset to 0.1 and take its
    // first step at once. A ramp that carried on from above 4 would fail here.
    EXPECT_NEAR(rig.moveSpeed, 0.1f + kFrame, 1e-4);
    EXPECT_EQ(rig.turnSpeed, rig.moveSpeed);
}

TEST_F(DropFixture, ASecondSwitchBeforeTheFirstEndsLeavesOnlyItsOwnPoint) {
    load(400);
    toFreeFall();
    diver->SwitchCamera(diver->parachuteCameraIndex, 1);
    frame();
    diver->SwitchCamera(diver->focusCameraIndex, 0);
    // Two seconds outlast the 1 given to the first switch, so a first switch that was still alive
    // would have put its own point back by now.
    runUntil([] { return false; }, 2);
    EXPECT_EQ(diver->rig()->target.get(), &followPoint(*diver, diver->focusCameraIndex));
    EXPECT_EQ(diver->cameraFollowIndex(), diver->focusCameraIndex);
}

TEST_F(DropFixture, UnderTheCanopyTheRigSlowsWithTheDescentOnceNoRampRuns) {
    load(400);
    toFreeFall();
    diver->ParachuteButton();
    diver->verticalSpeed = 6;
    ASSERT_TRUE(runUntil([&] { return !diver->isSpeedLerp(); }, 20));
    frame();
    // With verticalSpeed at 6 the rig is expected 3 slower, half the descent. While a ramp runs it
    // sets the speed itself, hence the wait for its end.
    EXPECT_FLOAT_EQ(diver->rig()->moveSpeed, diver->cameraMoveSpeed - 3);
    EXPECT_EQ(diver->rig()->target.get(), &followPoint(*diver, diver->parachuteCameraIndex));
    EXPECT_TRUE(diver->parachuteTransform->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(diver->parachuteTransform->localScale().x, 1);
}

TEST_F(DropFixture, AShakeOfNoLengthStillMovesThePivotOnce) {
    load();
    frame();
    diver->shakeDuration = 0;
    Transform& pivot = followPoint(*diver, 2);
    const glm::vec3 rest = pivot.localPosition();
    diver->ShakeCamera();
    const glm::vec3 shaken = pivot.localPosition();
    EXPECT_NE(shaken, rest);
    // The offset may be as long as shakeAmount but no longer; the small extra only absorbs float
    // rounding.
    EXPECT_LE(glm::distance(shaken, rest), diver->shakeAmount + 1e-5f);
    runUntil([] { return false; }, 0.5);
    EXPECT_EQ(pivot.localPosition(), shaken) << "the point keeps its last offset";
}

}  // namespace
}  // namespace quarn::game::testing
