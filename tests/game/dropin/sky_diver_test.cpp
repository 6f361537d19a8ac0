// The diver's stages and the guards on its buttons, through the drop-in prefab.
#include "engine/physics/box_collider.h"
#include "tests/game/dropin/drop_fixture.h"

namespace quarn::game::testing {
namespace {

using drop::States;

TEST_F(DropFixture, TheStateMachineStartsOnlyFromIdle) {
    load();
    // Any stage but Idle would do here; Stop is forced in by hand so that StartController finds
    // the drop already past its first step.
    diver->currentState = States::Stop;
    diver->StartController();
    // Half a second gives a wrongly started state machine time to reach the plane before the
    // check.
    runUntil([] { return false; }, 0.5);
    EXPECT_FALSE(plane->isStart) << "only the first step, from Idle, starts the plane";
}

// Each button acts from one stage only; from any other it leaves the drop as it is.
TEST_F(DropFixture, JumpOnlyFromThePlaneAndTheCanopyOnlyInFreeFall) {
    load();
    frame();
    // One press: the stage forced in beforehand, which button is pressed, and the stage expected
    // right after it.
    struct Case {
        States at;
        bool jump;  // else the parachute
        States after;
    };
    const Case cases[] = {
        {States::Idle, true, States::Idle},          {States::FreeFall, true, States::FreeFall},
        {States::Parachute, true, States::Parachute}, {States::Ground, true, States::Ground},
        {States::Stop, false, States::Stop},          {States::Idle, false, States::Idle},
        {States::Parachute, false, States::Parachute}, {States::Ground, false, States::Ground},
        {States::Stop, true, States::FreeFall},       {States::FreeFall, false, States::OpenParachute},
    };
    // No frame runs inside the loop, so the stage read is the one the button itself wrote. That is
    // why an accepted parachute press reads OpenParachute and not yet Parachute.
    for (const Case& c : cases) {
        diver->currentState = c.at;
        c.jump ? diver->JumpButton() : diver->ParachuteButton();
        EXPECT_EQ(diver->currentState, c.after) << "from " << int(c.at) << (c.jump ? " jump" : " parachute");
        // A kinematic body is not moved by gravity or forces, so each row starts with the diver
        // held, whatever the press before did to it.
        diver->body()->isKinematic = true;
    }
}

// The glide's forward share: neutral stick still carries the diver on, pulling back stops it.
TEST(DropGlide, TheGlideFollowsTheForwardStick) {
    // A stick position held for a number of frames, and the range the glide's forward share must
    // end in. Where low equals high the value must be exact.
    struct Case {
        float y;
        int frames;
        float low, high;
    };
    // One frame is enough for neutral to give 0.25 and for a full pull back to give 0. A push of
    // 0.1 still gives 0.25, so a slight push does not lift the share above neutral. A full push
    // climbs gradually, and is given 600 frames to reach at least 0.9.
    for (const Case& c : {Case{0, 1, 0.25f, 0.25f}, Case{-1, 1, 0, 0}, Case{1, 600, 0.9f, 1.0f}, Case{0.1f, 1, 0.25f, 0.25f}}) {
        // Each case gets its own world, so the share built up by one stick position cannot leak
        // into the next.
        DropWorld fresh;
        fresh.load();
        for (int i = 0; i < c.frames; ++i) {
            fresh.frame();
            // Move comes after the frame, so the share read at the end is the one left by this
            // stick and not by anything the frame itself did.
            fresh.diver->Move(0, c.y);
        }
        EXPECT_GE(fresh.diver->horizontalValue(), c.low) << c.y;
        EXPECT_LE(fresh.diver->horizontalValue(), c.high) << c.y;
    }
}

TEST_F(DropFixture, UnderTheCanopyAClearWayGlidesWithoutGravityAndAnObstacleBringsItBack) {
    load();
    toFreeFall();
    diver->ParachuteButton();
    // The press only reaches OpenParachute; this wait lets the stages run on to Parachute, where
    // the glide is decided.
    runUntil([] { return false; }, 0.3);
    ASSERT_EQ(diver->currentState, States::Parachute);
    EXPECT_FALSE(diver->body()->useGravity);
    const Transform& t = diver->transform();
    // The wall is made inactive and switched on only once its pose and size are set, so it never
    // stands in the world half built.
    GameObject& wall = world.createObject("Wall", nullptr, false);
    // The box is 0.4 thick and centred 1.2 ahead, so its near face stands 1.0 in front of the
    // diver. Taking over the diver's rotation keeps that face square to the glide.
    wall.transform().setPosition(t.position() + t.forward() * 1.2f + t.up() * 0.5f);
    wall.transform().setRotation(t.rotation());
    wall.addComponent<BoxCollider>().size = {6, 4, 0.4f};
    wall.setActive(true);
    frame();
    EXPECT_TRUE(diver->body()->useGravity);
}

TEST_F(DropFixture, OneHandOverPerDrop) {
    load();
    toFreeFall();
    runUntil([] { return false; }, 0.5);
    diver->ParachuteButton();
    ASSERT_TRUE(runUntil([&] { return diver->handedOver(); }, 120));
    const glm::vec3 placed = world.find("OnFoot")->transform().position();
    // The diver is moved 30 aside before the second call, so a repeated hand-over would visibly
    // carry the on-foot player along.
    diver->transform().setPosition(placed + glm::vec3(30, 0, 0));
    diver->SwitchControls();
    EXPECT_EQ(world.find("OnFoot")->transform().position(), placed);
}

TEST_F(DropFixture, TheSkipActsOnlyBeforeTheJump) {
    load();
    skipTheLobby();
    // Leaving the lobby may still be fading; that has to end first, or the checks below would see
    // that fade instead of the skip's.
    ASSERT_TRUE(runUntil([&] { return !fader->fading(); }, 3));
    drop::SkyDiverUI& hud = *diver->uiController;
    // The stage is forced, with no frame before the click, so only the button's own guard decides.
    // The refused click comes first, because the accepted one leaves a fade running.
    diver->currentState = States::FreeFall;
    hud.OnSkipButtonClick();
    EXPECT_FALSE(fader->fading());
    diver->currentState = States::Stop;
    hud.OnSkipButtonClick();
    EXPECT_TRUE(fader->fading());
    ASSERT_TRUE(runUntil([&] { return !hud.gameObject().activeSelf(); }, 3));
}

}  // namespace
}  // namespace quarn::game::testing
