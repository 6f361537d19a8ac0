// Whole drops through the drop-in prefab: left alone, under the canopy, onto the sea, hovering, and
// at half the frame rate.
#include "engine/ui/image.h"
#include "tests/game/dropin/drop_fixture.h"

#include <glm/gtx/norm.hpp>

namespace quarn::game::testing {
namespace {

// The path must lead to an existing object, as the result is dereferenced unchecked.
GameObject& object(World& world, const char* path) { return *world.findAnywhere(path); }

TEST_F(DropFixture, LeftAloneThePlanePushesTheDiverOutAndTheFallWithoutACanopyIsLostOnce) {
    load();
    GameController& controller = *GameController::Instance;
    // Nobody presses anything here: the plane has to put the diver out and the fall has to end the
    // mission, all within 40 seconds.
    ASSERT_TRUE(runUntil([&] { return controller.ended(); }, 40));
    EXPECT_EQ(diver->currentState, drop::States::Ground);
    EXPECT_FALSE(diver->handedOver());
    EXPECT_TRUE(object(world, "InGameUi").activeSelf()) << "the end screen needs the mission display up";
    EXPECT_FALSE(object(world, "DropIn/DropCanvas/SkydiveHud").activeSelf());
    EXPECT_FALSE(object(world, "OnFoot").activeSelf());
    EXPECT_FALSE(BattleRoyaleManager::Instance->matchStarted());
    // Three more seconds give a late hand-over the chance to show itself.
    runUntil([] { return false; }, 3);
    EXPECT_FALSE(diver->handedOver()) << "a lost drop never hands over";
}

// Steers sideways under the canopy so the diver tilts, as a player does on the way down.
void steerAndLand(DropWorld& f, drop::SkyDiver& diver, Input& input) {
    // The axis is held right down to the ground, so the diver lands while still tilted; the
    // upright check after the hand-over would prove nothing without it.
    input.setVirtualAxis("Horizontal", 1);
    ASSERT_TRUE(f.runUntil([&] { return diver.currentState == drop::States::Ground; }, 90));
    input.setVirtualAxis("Horizontal", 0);
}

TEST_F(DropFixture, AParachuteLandingHandsOverAtTheFadesMidpointWithThePlayerUprightAtTheLandingPose) {
    load();
    toFreeFall();
    runUntil([] { return false; }, 0.8);
    diver->ParachuteButton();
    steerAndLand(*this, *diver, *input);
    // The heading is read now, at the landing, because by the hand-over the diver's own object has
    // been switched off.
    const float heading = diver->transform().eulerAngles().y;
    EXPECT_TRUE(fader->fading());
    auto& overlay = *fader->fadeImage;
    // A negative cover means the switch has not been seen yet, as a real alpha is never below
    // zero.
    float coverAtSwitch = -1;
    glm::vec3 landedAt{0};
    // This runs as a check on every step. While the diver still has control it keeps overwriting
    // landedAt, so the last pose before the switch remains. The first step that finds the
    // hand-over done records the cover, and later fading cannot change it.
    ASSERT_TRUE(runUntil([&] {
        if (diver->handedOver() && coverAtSwitch < 0) coverAtSwitch = overlay.color.a;
        if (!diver->handedOver()) landedAt = diver->transform().position();
        return diver->handedOver();
    }, 5));
    EXPECT_GE(coverAtSwitch, 1.0f) << "the switch happens behind full cover";
    Transform& player = object(world, "OnFoot").transform();
    EXPECT_TRUE(player.gameObject().activeSelf());
    EXPECT_LT(glm::distance(player.position(), landedAt), 0.05f);
    EXPECT_NEAR(player.eulerAngles().y, heading, 0.5f);
    // An up vector this close to vertical allows less than one degree of lean.
    EXPECT_GT(player.up().y, 0.9999f) << "on its feet, none of the glide's tilt";
    EXPECT_FALSE(object(world, "DropIn/SkydiveCamera").activeSelf());
    EXPECT_FALSE(object(world, "DropIn/DropCanvas/SkydiveHud").activeSelf()) << "the drop's buttons leave with it";
    EXPECT_FALSE(diver->gameObject().activeInHierarchy()) << "the diver's body and canopy leave the player's view";
    EXPECT_FALSE(diver->parachuteTransform->gameObject().activeInHierarchy());
    EXPECT_TRUE(BattleRoyaleManager::Instance->matchStarted());
    // The fighter is an object of its own beside OnFoot, so its place and heading are checked
    // separately.
    Transform& fighter = object(world, "Player").transform();
    EXPECT_TRUE(fighter.gameObject().activeSelf());
    EXPECT_LT(glm::distance(fighter.position(), landedAt), 0.05f);
    EXPECT_NEAR(fighter.eulerAngles().y, heading, 0.5f);
    EXPECT_FALSE(GameController::Instance->ended());
    ASSERT_TRUE(runUntil([&] { return !fader->fading(); }, 3));
    EXPECT_FALSE(overlay.gameObject().activeSelf()) << "a finished fade takes no touches and costs no drawing";
}

TEST_F(DropFixture, ACanopyLandingOnTheSeaIsLost) {
    load();
    toFreeFall();
    diver->transform().setPosition({400, 40, -100});  // over the sea
    frame();
    diver->ParachuteButton();
    ASSERT_TRUE(runUntil([&] { return diver->currentState == drop::States::Ground; }, 90));
    // The loss may follow the landing by a moment, and a wrong hand-over would come after its
    // fade, so both get two seconds.
    runUntil([] { return false; }, 2);
    EXPECT_FALSE(diver->handedOver());
    EXPECT_TRUE(GameController::Instance->ended());
}

TEST_F(DropFixture, ADiverWithTheDescentAtNothingStillComesDownAndHandsOver) {
    load(30);
    toFreeFall();
    runUntil([] { return false; }, 0.5);
    diver->ParachuteButton();
    // The descent is zeroed after the canopy button, so the opening cannot replace it. The diver
    // must then come down without any chosen speed, which is why the limit is a generous 240
    // seconds.
    diver->verticalSpeed = 0;
    ASSERT_TRUE(runUntil([&] { return diver->handedOver(); }, 240));
}

// The drop's pushes are given per frame at 60 frames per second: at 30 the fall is the same.
TEST(DropFrameRate, TheFreeFallCoversTheSameGroundAtHalfTheFrameRate) {
    // Each rate gets a fresh world and an equal start. Only the measured two seconds use the given
    // frame length, 120 frames at 60 a second or 60 frames at 30; the way to free fall runs at the
    // usual one.
    const auto fallFor2Seconds = [](double frameLength) {
        DropWorld drop;
        drop.load(400);
        drop.toFreeFall();
        const glm::vec3 start = drop.diver->transform().position();
        drop.runUntil([] { return false; }, 2, frameLength);
        return drop.diver->transform().position() - start;
    };
    const glm::vec3 atSixty = fallFor2Seconds(1.0 / 60), atThirty = fallFor2Seconds(1.0 / 30);
    // A diver that hardly moved would pass the comparison below trivially, so a real fall of over
    // 30 is required first.
    EXPECT_GT(glm::length(atSixty), 30.0f);
    // The whole displacement is compared, direction included, and may differ by 3 percent: for a
    // fall of 30 that is 0.9.
    EXPECT_LT(glm::distance(atThirty, atSixty), 0.03f * glm::length(atSixty));
}

}  // namespace
}  // namespace quarn::game::testing
