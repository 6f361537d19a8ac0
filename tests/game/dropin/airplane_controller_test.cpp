// The transport plane through the drop-in prefab: its flight, the automatic jump and the path line.
#include "engine/core/math.h"
#include "engine/fx/line_renderer.h"
#include "tests/game/dropin/drop_fixture.h"

namespace quarn::game::testing {
namespace {

// Looks the propeller up afresh and returns its rotation by value, so an earlier reading stays
// fixed while the model turns on.
glm::quat partTurn(World& world) { return world.findAnywhere("DropIn/Flight/Plane/Model")->transform().find("fuselage/prop0")->localRotation(); }

TEST_F(DropFixture, APlaneNeverStartedStaysPutButItsPropellersTurn) {
    load();
    frame();
    const glm::vec3 at = plane->transform().position();
    const glm::quat turned = partTurn(world);
    // Thirty frames at 1/60 are half a second of game time.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(plane->transform().position(), at);
    EXPECT_GT(math::angle(partTurn(world), turned), 1.0f);
}

TEST_F(DropFixture, LeftAloneThePlanePushesTheDiverOutOnTheLastStretchOnceAndLeaves) {
    load();
    skipTheLobby();
    // Stays at -1 until the first frame that shows the jump; the `jumpedAt < 0` guard then keeps
    // later frames from overwriting that distance.
    float jumpedAt = -1;
    ASSERT_TRUE(runUntil([&] {
        if (plane->isJumped && jumpedAt < 0) jumpedAt = plane->distance();
        return !plane->gameObject().activeSelf();
    }, 30));
    // Also fails if no jump was seen, since the value would still be -1.
    EXPECT_GT(jumpedAt, 0);
    EXPECT_LT(jumpedAt, drop::AirplaneController::kAutomaticJumpDistance);
    EXPECT_EQ(plane->currentState, drop::AirplaneController::States::Jump);
    EXPECT_FALSE(plane->isStart);
}

TEST_F(DropFixture, APlayersJumpBeforeTheLastStretchLeavesThePlaneFlyingToItsTarget) {
    load(400);  // the diver is still falling when the plane arrives
    toFreeFall();
    ASSERT_TRUE(runUntil([&] { return !plane->gameObject().activeSelf(); }, 30));
    // The flight may end up to a metre short of its target, hence the tolerance: with the target
    // at z = 120, a plane stopped at 119.2 passes.
    EXPECT_NEAR(plane->transform().position().z, 120, 1.01f);
    EXPECT_EQ(diver->currentState, drop::States::FreeFall) << "no second push out of the plane";
}

TEST_F(DropFixture, AFlightWhoseTargetIsWithinAMetreEndsAtOnceWithoutPushingTheDiverOut) {
    load();
    // Must follow load(), which places this point itself. The start is at (0, 60, -120), so the
    // whole flight is half a metre along z.
    world.find("DropIn/Flight/TargetPoint")->transform().setPosition({0, 60, -119.5f});
    skipTheLobby();
    ASSERT_TRUE(runUntil([&] { return !plane->gameObject().activeSelf(); }, 1));
    EXPECT_FALSE(plane->isJumped);
    EXPECT_EQ(diver->currentState, drop::States::Stop);
}

TEST_F(DropFixture, ThePathLinesMarkersMoveOnlyAcrossTheGround) {
    load();
    Transform& line = world.findAnywhere("DropIn/Flight/PathLine")->transform();
    // Read before ShowLine, because the markers must take x and z from the flight's ends yet keep
    // these heights, not the flight's 60 metres.
    const float startHeight = line.child(0).position().y, targetHeight = line.child(1).position().y;
    plane->ShowLine(true);
    EXPECT_TRUE(line.gameObject().activeSelf());
    EXPECT_EQ(line.child(0).position(), glm::vec3(0, startHeight, -120));
    EXPECT_EQ(line.child(1).position(), glm::vec3(0, targetHeight, 120));
    const auto& points = line.gameObject().getComponent<LineRenderer>()->points;
    EXPECT_EQ(points[0], line.child(0).position());
    EXPECT_EQ(points[1], line.child(1).position());
    // Jumping must hide the line without a ShowLine(false) from the caller.
    plane->Jump();
    EXPECT_FALSE(line.gameObject().activeSelf());
}

}  // namespace
}  // namespace quarn::game::testing
