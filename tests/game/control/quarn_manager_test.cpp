// The action bridge on the real player rig: its button operations, the jump and vehicle timings, the
// pedals, the look limits, weapons and the auto-walk.
#include "engine/nav/nav_mesh_agent.h"
#include "game/control/touch_driving.h"
#include "engine/anim/animator.h"
#include "engine/model/model_renderer.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/player/carried_weapon.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/player/smooth_look.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "tests/game/control/bridge_scene.h"

#include <vector>

namespace quarn::game {
namespace {

using shooter::WeaponName;
using touch::OnScreenJoystick;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class Bridge : public quarn::testing::BridgeScene {};

TEST_F(Bridge, SetsItselfUpOnTheRigAndFindsTheKitsParts) {
    load();
    EXPECT_EQ(QuarnManager::Instance.get(), bridge) << "the record leaves the device read to the bridge";
    EXPECT_NE(bridge->fpsPlayer.get(), nullptr);
    EXPECT_NE(bridge->fpsMovement.get(), nullptr);
    EXPECT_NE(bridge->cameraControl.get(), nullptr);
    EXPECT_NE(bridge->smoothLook.get(), nullptr);
    ASSERT_NE(bridge->agent.get(), nullptr) << "the agent on the player's object";
    // The agent is present but switched off; the auto-walk tests further down see it turn on for a
    // walk and off again on arrival.
    EXPECT_FALSE(bridge->agent->isActiveAndEnabled());
    EXPECT_FALSE(record->toggleCameraDown);
    EXPECT_TRUE(object("ControlsCanvas/CombatControls")->activeSelf()) << "touch play shows the on-foot controls";
    EXPECT_FALSE(object("ControlsCanvas/DrivingControls")->activeSelf());
}

// Jump presses at real times, with the game paused from 0.2 s on: one jump per 2.5 s of real time.
TEST_F(Bridge, JumpStartsAtMostOnceEveryTwoAndAHalfSecondsOfRealTimeAlsoWhilePaused) {
    load();
    struct Step {
        double at;        // real seconds after the first press
        bool press;       // Jump() at this moment
        bool jumpPress;   // the record's flag just after
        bool canJump;
    };
    // A jump holds the press for half a second and the lock for 2.5. The press at 0.3 falls in the
    // lock and does not extend the first, or the flag would still be up at 0.55. The press at 0.9
    // is refused as well. The lock is gone by 2.55, so the one at 2.6 starts a new jump that is
    // still held at 3.05 and over by 3.15.
    const Step steps[] = {
        {0.0, true, true, false},  {0.2, false, true, false}, {0.3, true, true, false},
        {0.45, false, true, false}, {0.55, false, false, false}, {0.9, true, false, false},
        {2.4, false, false, false}, {2.55, false, false, true},  {2.6, true, true, false},
        {3.05, false, true, false}, {3.15, false, false, false},
    };
    double now = 0;
    for (const Step& s : steps) {
        // Time moves in whole frames, so the table keeps its checks a few frames away from the
        // limits at 0.5 and 2.5 seconds.
        while (now < s.at - 1e-9) {
            world.frame(kFrame);
            now += kFrame;
            // From here on game time stands still while frames go on, so a timer that counted game
            // time would never end the press or the lock.
            if (now >= 0.2) world.time().timeScale = 0;
        }
        if (s.press) bridge->Jump();
        EXPECT_EQ(record->jumpPress, s.jumpPress) << "at " << s.at;
        EXPECT_EQ(bridge->CanJump, s.canJump) << "at " << s.at;
    }
}

TEST_F(Bridge, UnJumpEndsTheJumpPressAtOnce) {
    load();
    bridge->Jump();
    // Letting go clears the press and leaves the lock alone, so tapping quickly does not bring
    // jumps closer together.
    bridge->UnJump();
    EXPECT_FALSE(record->jumpPress);
    EXPECT_FALSE(bridge->CanJump) << "the lock still runs";
}

// Getting in and out of a vehicle changes `driving` at most once per 3 s of the HUD's count.
TEST_F(Bridge, VehicleSwitchesWaitForTheHudsCoolDown) {
    load();
    ASSERT_NE(hud, nullptr);
    struct Step {
        double at;
        bool getIn;  // GetInVehicle, otherwise GetOutVehicle
        bool driving;
        float timer;  // the HUD's count just after
    };
    // The count starts at 3 on a switch that goes through and is not restarted by a refused one.
    // Getting in again at 1 leaves it at 2, and getting out at 2.9 is refused with 0.1 left. At
    // 3.1 it succeeds and sets 3 again, so at 3.5 there are 3 - 0.4 = 2.6 left, and by 6.2 the way
    // is free.
    const Step steps[] = {{0, true, true, 3},       {1, true, true, 2},      {2.9, false, true, 0.1f},
                          {3.1, false, false, 3},   {3.5, true, false, 2.6f}, {6.2, true, true, 3}};
    double now = 0;
    for (const Step& s : steps) {
        for (; now < s.at - 1e-9; now += kFrame) world.frame(kFrame);
        if (s.getIn) bridge->GetInVehicle();
        else bridge->GetOutVehicle();
        EXPECT_EQ(TouchDriving::of(world).driving, s.driving) << "at " << s.at;
        // The tolerance is just under two frames, because calls land on whole frames and not
        // exactly at the times in the table.
        EXPECT_NEAR(hud->drivingTimer, s.timer, 0.03f) << "at " << s.at;
    }
}

// While driving in touch play, every physics step writes the pedals and the wheel into the player's
// record, which is what the car reads.
TEST_F(Bridge, PedalsAndWheelSetTheThrottleTheVehicleTakes) {
    load();
    bridge->GetInVehicle();
    ASSERT_TRUE(TouchDriving::of(world).driving);
    // A frame need not contain a physics step, so frames are run until the step count changes.
    const auto oneStep = [this] {
        const auto before = world.time().fixedStepCount;
        while (world.time().fixedStepCount == before) world.frame(kFrame);
    };
    struct Step {
        const char* method;
        float value;
        float fwd, back, taken;
    };
    // Each row moves one pedal and the other keeps its value. Break stores its value as a negative
    // number. While the forward pedal is pressed it wins, so 0.6 against -0.4 gives a throttle of
    // 0.6; once it is released the -0.4 gets through, and with both at rest the throttle is 0.
    const Step steps[] = {{"Race", 0.6f, 0.6f, 0, 0.6f}, {"Break", 0.4f, 0.6f, -0.4f, 0.6f},
                          {"Race", 0, 0, -0.4f, -0.4f}, {"Break", 0, 0, 0, 0}};
    for (const Step& s : steps) {
        if (std::string(s.method) == "Race") bridge->Race(s.value);
        else bridge->Break(s.value);
        oneStep();
        EXPECT_FLOAT_EQ(TouchDriving::of(world).accelFwd, s.fwd) << s.method << " " << s.value;
        EXPECT_FLOAT_EQ(TouchDriving::of(world).accelBack, s.back) << s.method << " " << s.value;
        EXPECT_FLOAT_EQ(record->throttle, s.taken) << s.method << " " << s.value;
    }
    EXPECT_FALSE(TouchDriving::of(world).shift);
    EXPECT_FALSE(TouchDriving::of(world).brake);
}

// However far the wheel is thrown, the steering follows it by at most 0.07 a physics step.
TEST_F(Bridge, TheWheelTurnsTheSteeringAtMostSevenHundredthsAPhysicsStep) {
    load();
    bridge->GetInVehicle();
    struct Throw {
        float wheel;
        int steps;
        float steering;  // after those steps
    };
    // Ten steps of 0.07 make 0.70, and ten more would make 1.40 but stop at the wheel's 1. From
    // there three steps towards -0.7 give 1 - 0.21 = 0.79, and the remaining 1.49 takes 22 steps,
    // well within the 30. The way back to 0 passes -0.7 + 0.35 = -0.35 after five steps.
    const Throw throws[] = {{1, 1, 0.07f}, {1, 9, 0.70f}, {1, 10, 1.0f}, {-0.7f, 3, 0.79f}, {-0.7f, 30, -0.7f},
                            {-0.7f, 1, -0.7f}, {0, 5, -0.35f}, {0, 5, 0}};
    float last = record->steering;
    for (const Throw& t : throws) {
        bridge->Steering(t.wheel);
        // The wheel's own value is stored at once and in full; it is the record's steering that
        // follows gradually.
        EXPECT_FLOAT_EQ(TouchDriving::of(world).steerAmount, t.wheel);
        for (int i = 0; i < t.steps; ++i) {
            const auto before = world.time().fixedStepCount;
            while (world.time().fixedStepCount == before) world.frame(kFrame);
            // The bound grows with the number of steps that passed, in case one frame ran several.
            // The tiny addition allows for float rounding.
            EXPECT_LE(std::abs(record->steering - last), 0.07f * float(world.time().fixedStepCount - before) + 1e-5f);
            last = record->steering;
        }
        EXPECT_NEAR(record->steering, t.steering, 1e-4f) << "towards " << t.wheel;
    }
}

TEST_F(Bridge, LyingProneLimitsHowFarTheViewDips) {
    load();
    auto* look = bridge->smoothLook.get();
    // Prone is a toggle, so the three calls lie down, get up and lie down again. The odd count
    // leaves the player lying, which the two checks after the loop rely on.
    for (float expected : {-15.0f, -55.0f, -15.0f}) {
        bridge->Prone();
        EXPECT_EQ(look->minimumPitch, expected);
        // -80 lies beyond both limits, so the pitch that results is the limit in force.
        look->setPitch(-80);
        EXPECT_NEAR(look->pitch(), expected, 1e-3f) << "the kit's look keeps the limit";
    }
    EXPECT_TRUE(record->proneHold);
    EXPECT_FALSE(OnScreenJoystick::state(world).sprintAllowed) << "lying down forbids sprinting";
}

TEST_F(Bridge, EachStanceAndAimingForbidsSprintWhileItLasts) {
    load();
    // The toggles as calls, not pointers to members: the sanitizers' build miscompiled calls through
    // pointers to members of this class, which has two bases.
    struct Step {
        const char* what;
        bool aims;  // else crouches
        bool flagAfter;
        bool sprintAllowed;
    };
    // Both operations are toggles, so the rows come in pairs, and the second of a pair has to undo
    // the first before the next pair begins.
    const Step steps[] = {{"aim", true, true, false}, {"stop aiming", true, false, true},
                          {"crouch", false, true, false}, {"stand", false, false, true}};
    for (const Step& s : steps) {
        if (s.aims) bridge->Zoom();
        else bridge->Crouch();
        const bool flag = s.aims ? record->zoomHold : record->crouchHold;
        EXPECT_EQ(flag, s.flagAfter) << s.what;
        EXPECT_EQ(OnScreenJoystick::state(world).sprintAllowed, s.sprintAllowed) << s.what;
    }
    // Started from either view, the outcome is the same: leaving aim does not restore the earlier
    // view but sets the third-person one.
    for (bool thirdPerson : {false, true}) {
        bridge->cameraControl->thirdPerson = thirdPerson;
        bridge->Zoom();
        EXPECT_FALSE(bridge->cameraControl->thirdPerson) << "aiming looks down the sights";
        bridge->Zoom();
        EXPECT_TRUE(bridge->cameraControl->thirdPerson) << "leaving aim shows the over-the-shoulder view";
    }
    bridge->Reload(true);
    EXPECT_TRUE(record->reloadPress);
    EXPECT_FALSE(OnScreenJoystick::state(world).sprintAllowed);
    // Reload takes the button's state, and the call with false is what allows sprinting again.
    bridge->Reload(false);
    EXPECT_TRUE(OnScreenJoystick::state(world).sprintAllowed);
}

TEST_F(Bridge, CrouchingWhileSprintLockedReleasesTheStickOnItsNextFrame) {
    load();
    // Sets the stick's state by hand to what a locked forward sprint looks like, with no finger
    // involved.
    OnScreenJoystick::state(world).sprintLock = true;
    OnScreenJoystick::state(world).direction = {0, 1, 0};
    bridge->Crouch();
    EXPECT_TRUE(OnScreenJoystick::IsSprinting(world)) << "the stick handles it on its own frame";
    world.frame(kFrame);
    EXPECT_FALSE(OnScreenJoystick::IsSprinting(world));
    EXPECT_EQ(OnScreenJoystick::Direction(world), glm::vec3(0));
    EXPECT_FALSE(object("ControlsCanvas/CombatControls/Joystick/Pad/Sprint")->activeSelf());
    // A second frame is needed: the stick lets go in the first, and the record takes over the
    // stick's new state in the one after.
    world.frame(kFrame);
    EXPECT_FALSE(record->sprintHold) << "the next read of the stick stops the run";
}

TEST_F(Bridge, HoldFlagsFollowTheirButtons) {
    load();
    struct Case {
        void (*operation)(QuarnManager&, bool);
        bool shooter::FighterCommand::*flag;
        const char* what;
    };
    // Lambdas without captures turn into plain function pointers, so each operation is called by
    // name and not through a pointer to a member of the bridge, for the reason given in the stance
    // test above.
    const Case cases[] = {{[](QuarnManager& b, bool on) { b.Shoot(on); }, &shooter::FighterCommand::fireHold, "fire"},
                          {[](QuarnManager& b, bool on) { b.GernadeFire(on); }, &shooter::FighterCommand::grenadeHold, "grenade"},
                          {[](QuarnManager& b, bool on) { b.WeaponChange(on); }, &shooter::FighterCommand::selectNextPress, "next weapon"},
                          {[](QuarnManager& b, bool on) { b.Sprint(on); }, &shooter::FighterCommand::sprintHold, "sprint"}};
    for (const Case& c : cases)
        for (bool held : {true, false}) {
            // No frame runs between the call and the check, so the operation itself must write the
            // flag.
            c.operation(*bridge, held);
            EXPECT_EQ(record->*c.flag, held) << c.what;
        }
}

TEST_F(Bridge, SwitchingToTheCurrentWeaponDoesNothing) {
    load();
    run(0.1);
    AmmoDetails details;
    // The details are not looked at in this test. The call comes before each read of currentWeapon
    // to bring that field up to date.
    bridge->GetAmmoDetails(details);
    ASSERT_EQ(bridge->currentWeapon, WeaponName::M4);
    auto* inventory = shooter::WeaponInventory::of(bridge->fpsPlayer->gameObject());
    // Asking for the weapon already in hand returns false and starts no switch, so switching() has
    // to stay false as well.
    EXPECT_FALSE(bridge->SwitchWeapon(WeaponName::M4));
    EXPECT_FALSE(inventory->switching());
    EXPECT_TRUE(bridge->SwitchWeapon(WeaponName::M1911));
    EXPECT_TRUE(inventory->switching());
    run(0.6);
    bridge->GetAmmoDetails(details);
    EXPECT_EQ(bridge->currentWeapon, WeaponName::M1911);
    // The result says that another weapon was asked for, not that it was found: after the wait the
    // M1911 is still in hand.
    EXPECT_TRUE(bridge->SwitchWeapon(WeaponName::Sniper)) << "a weapon not carried still counts as asked";
    run(0.6);
    bridge->GetAmmoDetails(details);
    EXPECT_EQ(bridge->currentWeapon, WeaponName::M1911);
}

// Over the shoulder the body holds the weapon the view holds, on the body's layer (so only that
// view shows it), and it follows a switch.
TEST_F(Bridge, TheBodyCarriesTheWeaponInHandThroughASwitch) {
    load();
    run(0.1);
    GameObject* body = object("PlayerRig/Player/Body");
    ASSERT_NE(body, nullptr);
    auto* carried = body->getComponent<shooter::CarriedWeapon>();
    auto* model = body->getComponent<ModelRenderer>();
    ASSERT_TRUE(carried && model);
    Transform* hand = model->socket("hand");
    ASSERT_NE(hand, nullptr);
    // Gives the model of the first child of the hand that has a renderer and is not being
    // destroyed, so a weapon on its way out is passed over. An empty hand gives an empty string,
    // which fails the comparison with a weapon's name. The layer is checked here too, and so on
    // every look at the hand.
    const auto inHand = [&]() -> std::string {
        for (Transform* child : hand->children())
            if (auto* held = child->gameObject().getComponent<ModelRenderer>(); held && !child->gameObject().destroying()) {
                EXPECT_EQ(child->gameObject().layer, body->layer);
                return held->model;
            }
        return {};
    };
    EXPECT_EQ(carried->shownModel(), "weapon_m4");
    EXPECT_EQ(inHand(), "weapon_m4");
    ASSERT_TRUE(bridge->SwitchWeapon(WeaponName::M1911));
    // The body is examined after the same 0.6 seconds that the other tests allow for a switch to
    // finish.
    run(0.6);
    EXPECT_EQ(inHand(), "weapon_m1911");
}

// The body is posed as the player stands: the weapon held up, crouching and lying with the legs.
TEST_F(Bridge, TheBodyTakesTheLegsStanceAndHoldsTheWeaponUp) {
    load();
    run(0.1);
    GameObject* body = object("PlayerRig/Player/Body");
    ASSERT_NE(body, nullptr);
    auto* pose = body->getComponent<Animator>();
    ASSERT_NE(pose, nullptr);
    EXPECT_TRUE(pose->getBool("Aim")) << "a weapon in hand is held up";
    EXPECT_FALSE(pose->getBool("Crouch"));
    bridge->Crouch();
    run(0.5);
    EXPECT_TRUE(pose->getBool("Crouch"));
    // Crouch is a toggle, so this call stands the player up before lying down; the pose must then
    // show Prone without Crouch.
    bridge->Crouch();
    bridge->Prone();
    run(0.5);
    EXPECT_FALSE(pose->getBool("Crouch"));
    EXPECT_TRUE(pose->getBool("Prone"));
    EXPECT_FLOAT_EQ(pose->getFloat("Speed"), 0) << "standing still";
}

// The first-run weapons: the M4 and the M1911.
TEST_F(Bridge, AmmoDetailsDescribeBothSlots) {
    load();
    auto* inventory = shooter::WeaponInventory::of(bridge->fpsPlayer->gameObject());
    // An odd count of 17 tells the rounds left apart from the magazine size, which is compared
    // with the weapon's own value.
    inventory->weapon(shooter::GunType::Primary)->ammo = 17;
    AmmoDetails d;
    bridge->GetAmmoDetails(d);
    EXPECT_EQ(d.primary.weapon, WeaponName::M4);
    EXPECT_EQ(d.primary.name, "M4");
    // The picture's name is the weapon's name with "weapon_" in front, as the second slot shows
    // too.
    EXPECT_EQ(d.primary.picture, "weapon_M4");
    EXPECT_EQ(d.primary.roundsPerClip, inventory->weapon(shooter::GunType::Primary)->magazineSize);
    EXPECT_EQ(d.primary.roundsLeft, 17);
    EXPECT_EQ(d.secondary.weapon, WeaponName::M1911);
    EXPECT_EQ(d.secondary.name, "M1911");
    EXPECT_EQ(d.secondary.picture, "weapon_M1911");
}

TEST_F(Bridge, AmmoDetailsWithoutAPrimaryAreEmpty) {
    load();
    auto* inventory = shooter::WeaponInventory::of(bridge->fpsPlayer->gameObject());
    inventory->primary = nullptr;
    AmmoDetails d;
    // Old values are filled in first, so the empty fields show that the call clears the primary
    // slot and does not merely skip it.
    d.primary.name = "stale";
    d.primary.roundsPerClip = 9;
    bridge->GetAmmoDetails(d);
    EXPECT_EQ(d.primary.weapon, WeaponName::Unarmed);
    EXPECT_EQ(d.primary.name, "");
    EXPECT_EQ(d.primary.picture, "");
    EXPECT_EQ(d.primary.roundsPerClip, 0);
    EXPECT_EQ(d.primary.roundsLeft, 0);
}

TEST_F(Bridge, AnAutoWalkToANearPointEndsInItsFirstStep) {
    load();
    int arrivals = 0;
    bridge->MovePlayerToPoint(&object("Near Point")->transform(), [&] { ++arrivals; });
    // Called directly, with no frame since the walk was ordered. The result is true while the walk
    // goes on and false once it is over, and the arrival callback has already run by the time it
    // returns.
    EXPECT_FALSE(bridge->CharacterMove()) << "arrived at once";
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(bridge->agent->isActiveAndEnabled());
    EXPECT_FALSE(bridge->smoothLook->lockInput);
    run(0.2);
    EXPECT_EQ(arrivals, 1) << "the callback runs once";
}

TEST_F(Bridge, ALongerAutoWalkSteersThePlayerThereWithTheLookLocked) {
    load();
    GameObject& body = bridge->fpsPlayer->gameObject();
    const glm::vec3 target = object("Far Point")->transform().position();
    int arrivals = 0;
    bridge->MovePlayerToPoint(&object("Far Point")->transform(), [&] { ++arrivals; });
    // One frame is enough to set the walk going: the agent is on, the look is locked and the
    // sprint is held.
    world.frame(kFrame);
    EXPECT_TRUE(bridge->agent->isActiveAndEnabled());
    EXPECT_TRUE(bridge->smoothLook->lockInput);
    EXPECT_TRUE(record->sprintHold);
    ASSERT_TRUE(runUntil(6, [&] { return arrivals > 0; })) << "arrives within six seconds";
    EXPECT_EQ(arrivals, 1);
    // The walk ends within the arrival distance, not on the point itself, and 0.1 of slack is
    // allowed on top.
    EXPECT_LE(glm::distance(body.transform().position(), target), QuarnManager::kArrivalDistance + 0.1f);
    // Arrival has to undo all three changes made at the start, or the player would stay locked or
    // keep running.
    EXPECT_FALSE(bridge->agent->isActiveAndEnabled());
    EXPECT_FALSE(bridge->smoothLook->lockInput);
    EXPECT_FALSE(record->sprintHold);
}

TEST_F(Bridge, DeleteSwitchesBetweenTouchAndKeyboardAndBack) {
    load();
    GameObject* combat = object("ControlsCanvas/CombatControls");
    struct Step {
        InputMode mode;
        bool controlsShown;
    };
    // The scene starts in touch play, so the first press leads to keyboard with the controls
    // hidden, and the second brings touch and the controls back.
    for (const Step& s : {Step{InputMode::keyboard, false}, Step{InputMode::touch, true}}) {
        pressKey("Delete");
        EXPECT_EQ(bridge->inputMode, s.mode);
        EXPECT_EQ(combat->activeSelf(), s.controlsShown);
    }
}

}  // namespace
}  // namespace quarn::game
