/*
 * Runs the player's legs against real colliders and checks where the feet end up, how fast they
 * move and how tall the capsule is. Each test builds its ground from blocks, spawns a body, lets
 * it settle, then writes the control record and steps the world by fixed frames. The legs and
 * controls pointers refer to the body spawned last, so a test with several players must keep its
 * own copies.
 */
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/player/edge_climb_volume.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/shooter_events.h"

#include <gtest/gtest.h>

namespace quarn::shooter {
namespace {

// The controls as a script sets them.
struct ScriptedControls : FighterCommand {};

class Movement : public ::testing::Test {
protected:
    World world;
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    FPSMovement* legs = nullptr;
    ScriptedControls* controls = nullptr;

    // Created inactive and switched on last, so the collider already has its place, tilt and size
    // when it becomes active.
    GameObject& block(glm::vec3 position, glm::vec3 size, glm::vec3 eulerDegrees = glm::vec3(0)) {
        GameObject& o = world.createObject("block", nullptr, false);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(eulerDegrees);
        o.addComponent<BoxCollider>().size = size;
        o.setActive(true);
        return o;
    }
    GameObject& spawn(glm::vec3 feet) {
        GameObject& body = world.createObject("Player", nullptr, false);
        body.layer = layers::PlayerBody;
        body.transform().setPosition(feet);
        body.addComponent<CapsuleCollider>();
        body.addComponent<FPSPlayer>();
        controls = &body.addComponent<ScriptedControls>();
        legs = &body.addComponent<FPSMovement>();
        body.setActive(true);
        return body;
    }
    glm::vec3 feet() const { return legs->transform().position(); }
    void run(double seconds, double frame = 1.0 / 60) {
        // The small slack absorbs rounding in the summed time. For 0.3 s at 60 frames a second, 18
        // steps may add up to a hair under 0.3, and without it a 19th frame would run.
        for (double t = 0; t < seconds - 1e-9; t += frame) world.frame(frame);
    }
    // Lowest the feet went while running, to catch a fall through the floor between checks.
    float runWatchingFeet(double seconds, double frame) {
        // Starts from the current height, so a run of no frames returns where the feet are.
        float lowest = feet().y;
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            world.frame(frame);
            lowest = std::min(lowest, feet().y);
        }
        return lowest;
    }
};

// Registers this file's component type during static initialisation, before any test adds one; the
// bool exists only to run the lambda.
const bool registered = [] {
    reflectComponent<ScriptedControls>("ScriptedControls");
    return true;
}();

TEST_F(Movement, WalksUpStepsAndSlopesItMayClimbAndStopsAtTheOthers) {
    struct Case {
        const char* what;
        // Steps are centred on y = 0, so half of their height shows above the ground: a size of
        // 0.5 gives the 0.25 m step.
        glm::vec3 size;
        float tilt;  // degrees the obstacle rises away from the player; 0 for a step
        bool climbs;
    };
    const Case cases[] = {
        {"a 0.25 m step", {4, 0.5f, 40}, 0, true},
        {"a 0.4 m step", {4, 0.8f, 40}, 0, true},
        {"a 0.45 m step", {4, 0.9f, 40}, 0, false},
        {"a 0.6 m step", {4, 1.2f, 40}, 0, false},
        {"a 30 degree slope", {4, 0.2f, 40}, 30, true},
        {"a 44 degree slope", {4, 0.2f, 40}, 44, true},
        {"a 55 degree slope", {4, 0.2f, 40}, 55, false},
    };
    // One lane per case, side by side on one ground whose top is y = 0; each obstacle starts 2 m
    // ahead of its player.
    block({0, -0.5f, 0}, {200, 1, 40});
    std::vector<std::pair<FPSMovement*, ScriptedControls*>> players;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const float x = float(i) * 10;
        if (c.tilt == 0) {
            // The block is 40 m long and centred at z = 22, so its face is at z = 2.
            block({x, 0, 22}, c.size);
        } else {
            const float a = glm::radians(c.tilt);
            // The board's centre lies 20 m up the slope from its foot at z = 2. At 30 degrees that
            // is z = 19.3 and y = 9.9. Lowering it by half its thickness puts the upper surface's
            // foot slightly below the ground, leaving no lip to step over. The negative pitch
            // raises the far end.
            block({x, std::sin(a) * 20 - 0.1f, 2 + std::cos(a) * 20}, c.size, {-c.tilt, 0, 0});
        }
        spawn({x, 0.05f, 0});
        // Saved here because the next spawn overwrites both pointers.
        players.emplace_back(legs, controls);
    }
    run(0.3);
    for (auto& [l, input] : players) input->moveY = 1;
    run(2.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const glm::vec3 at = players[i].first->transform().position();
        // The lowest obstacle to be climbed is 0.25 m, so 0.2 m tells a climb from a stop. A
        // blocked player must also stay short of the obstacle's start at z = 2.
        if (c.climbs) {
            EXPECT_GT(at.y, 0.2f) << c.what;
            EXPECT_GT(at.z, 2.5f) << c.what;
        } else {
            EXPECT_LT(at.y, 0.15f) << c.what;
            EXPECT_LT(at.z, 2.0f) << c.what;
        }
        EXPECT_NEAR(at.x, float(i) * 10, 0.05f) << c.what << ": walking straight stays straight";
    }
}

TEST_F(Movement, LongFramesNeverCarryThePlayerThroughAFloorOrAWall) {
    block({0, -0.05f, 0}, {20, 0.1f, 20});  // a thin floor, top at y = 0
    block({0, 1, 3}, {20, 2, 0.1f});          // a thin wall ahead
    spawn({0, 6, 0});
    // Frames of 0.1 s make each move long compared with the 0.1 m floor and wall. At ordinary
    // gravity a 6 m fall ends near 10.8 m/s, over a metre per frame, so testing only the end
    // position could skip the floor.
    const float lowest = runWatchingFeet(2.0, 0.1);
    EXPECT_GT(lowest, -0.05f);
    EXPECT_TRUE(legs->grounded());
    EXPECT_NEAR(feet().y, 0, 0.05f);
    controls->moveY = 1;
    controls->sprintHold = true;
    runWatchingFeet(2.0, 0.1);
    // The wall's near face is at z = 2.95, and 0.3 m is left for the body's own width, which gives
    // a limit of 2.65.
    EXPECT_LT(feet().z, 3 - 0.05f - 0.3f);
    EXPECT_GT(feet().y, -0.05f);
}

TEST_F(Movement, ReachesWalkingSpeedQuicklyAndJumpsLandWithoutFloating) {
    block({0, -0.5f, 0}, {60, 1, 60});
    spawn({0, 0.05f, 0});
    run(0.3);
    controls->moveY = 1;
    run(0.15);
    EXPECT_NEAR(glm::length(legs->velocity()), legs->walkSpeed, 0.05f);
    controls->moveY = 0;
    run(0.15);
    EXPECT_LT(glm::length(legs->velocity()), 0.05f);

    const float ground = feet().y;
    // The press lasts a single frame, so just one jump is asked for.
    controls->jumpPress = true;
    world.frame(1.0 / 60);
    controls->jumpPress = false;
    float highest = ground;
    double airborne = 0;
    // The body may still count as grounded right after the press, so the airborne == 0 test forces
    // at least one pass. The cap of 120 frames ends the loop after two seconds if it never lands.
    for (int i = 0; i < 120 && (airborne == 0 || !legs->grounded()); ++i) {
        world.frame(1.0 / 60);
        highest = std::max(highest, feet().y);
        airborne += 1.0 / 60;
    }
    EXPECT_NEAR(highest - ground, legs->jumpHeight, 0.1f);
    EXPECT_LT(airborne, 0.75) << "a jump this high should be over quickly";
    EXPECT_TRUE(legs->grounded());
}

TEST_F(Movement, SprintCrouchAndProneSetTheSpeedAndTheCapsuleHeight) {
    struct Case {
        const char* what;
        bool sprint, crouch, prone;
        float speed, height;
        bool sprinting;
    };
    // The expected speeds and heights come from a default instance, so tuning those defaults
    // doesn't break the table.
    const FPSMovement defaults;
    const Case cases[] = {
        {"walk", false, false, false, defaults.walkSpeed, defaults.standingHeight, false},
        {"sprint", true, false, false, defaults.sprintSpeed, defaults.standingHeight, true},
        {"crouch", false, true, false, defaults.crouchSpeed, defaults.crouchingHeight, false},
        {"sprint while crouched", true, true, false, defaults.crouchSpeed, defaults.crouchingHeight, false},
        {"prone", false, false, true, defaults.proneSpeed, defaults.proneHeight, false},
    };
    block({0, -0.5f, 0}, {200, 1, 200});
    spawn({0, 0.05f, 0});
    run(0.2);
    // The rows run in order on one body, so each also tests leaving the stance before it, such as
    // dropping from a sprint into a crouch.
    for (const Case& c : cases) {
        controls->moveY = 1;
        controls->sprintHold = c.sprint, controls->crouchHold = c.crouch, controls->proneHold = c.prone;
        run(1.0);
        EXPECT_NEAR(glm::length(legs->velocity()), c.speed, 0.05f) << c.what;
        EXPECT_NEAR(legs->height(), c.height, 0.01f) << c.what;
        // The collider is checked apart from the legs' own height, since it is what meets the
        // world.
        EXPECT_NEAR(legs->gameObject().getComponent<CapsuleCollider>()->height, c.height, 0.02f) << c.what;
        EXPECT_EQ(legs->sprintActive, c.sprinting) << c.what;
    }
}

TEST_F(Movement, CannotStandUpUnderALowCeiling) {
    block({0, -0.5f, 0}, {20, 1, 20});
    block({0, 1.5f, 0}, {20, 0.2f, 20});  // ceiling underside at 1.4 m
    spawn({0, 0.05f, 0});
    controls->crouchHold = true;
    run(0.5);
    // Letting go of crouch asks the body to stand; half a second later it must still be crouched
    // and below the ceiling.
    controls->crouchHold = false;
    run(0.5);
    EXPECT_TRUE(legs->crouched());
    EXPECT_LT(legs->height(), 1.4f);
}

TEST_F(Movement, FootstepsAreHeardWhileWalking) {
    block({0, -0.5f, 0}, {60, 1, 60});
    spawn({0, 0.05f, 0});
    std::vector<float> reaches;
    ShooterEvents::of(world).noises.subscribe([&](glm::vec3, float reach, Transform* who) {
        // Noises are shared by the whole world, so only those made by this body are counted.
        if (who == &legs->transform()) reaches.push_back(reach);
    });
    run(0.5);
    EXPECT_TRUE(reaches.empty()) << "standing still makes no sound";
    controls->moveY = 1;
    run(2.0);
    // Stops here if there are too few steps, because back() on an empty vector is undefined.
    ASSERT_GE(reaches.size(), 3u);
    EXPECT_FLOAT_EQ(reaches.back(), legs->walkNoise);
    EXPECT_EQ(legs->footsteps(), int(reaches.size()));
}

TEST_F(Movement, AnEdgeClimbVolumePullsThePlayerOverTheLedge) {
    block({0, -0.5f, 0}, {40, 1, 40});
    // The ledge is far higher than the 0.45 m step that already stops a walking player, so walking
    // alone can't get up it.
    block({0, 0.75f, 10}, {10, 1.5f, 14});  // a 1.5 m ledge from z = 3
    GameObject& volume = world.createObject("Climb", nullptr, false);
    volume.transform().setPosition({0, 1, 2.6f});
    auto& trigger = volume.addComponent<BoxCollider>();
    trigger.size = {4, 2, 0.8f};
    trigger.isTrigger = true;
    // Added to the volume's position, this gives (0, 1.5, 3.8): level with the ledge and 0.8 m
    // beyond its edge at z = 3.
    volume.addComponent<EdgeClimbVolume>().top = {0, 0.5f, 1.2f};  // on the ledge, 1.2 m in
    volume.setActive(true);
    spawn({0, 0.05f, 0});
    run(0.2);
    controls->moveY = 1;
    run(2.0);
    EXPECT_GT(feet().y, 1.45f);
    EXPECT_GT(feet().z, 3.5f);
}

TEST_F(Movement, WithTheLegsSwitchedOffTheEyeGoesWhereverTheBodyIsCarried) {
    block({0, -0.5f, 0}, {40, 1, 40});
    GameObject& body = spawn({0, 0, 0});
    run(0.2);
    const float eyeHeight = legs->eyePosition().y - feet().y;
    legs->setEnabled(false);
    body.transform().setPosition({6, 0, 4});  // an auto-walk's agent carrying the body
    // No frame has run since the move, so the eye must be worked out from the body's present
    // place, not from one remembered by the legs.
    EXPECT_NEAR(glm::distance(legs->eyePosition(), glm::vec3(6, eyeHeight, 4)), 0, 1e-4f);
    legs->setEnabled(true);
    // Switching the legs back on must not pull the eye to where they were last active.
    EXPECT_NEAR(glm::distance(legs->eyePosition(), glm::vec3(6, eyeHeight, 4)), 0, 1e-4f) << "the legs take over there";
    run(0.1);
    // The tolerance is wider here because the legs have now run and may settle the body slightly
    // on the ground.
    EXPECT_NEAR(glm::distance(legs->eyePosition(), glm::vec3(6, eyeHeight, 4)), 0, 0.05f);
}

}  // namespace
}  // namespace quarn::shooter
