/*
 * Checks how raw device values become the fields of the player's input record. A test spawns a
 * player, injects device state, runs a frame and compares the fields, because the record takes in
 * the devices as frames run. The tables run their rows in order on one player, so a row may depend
 * on what the row before left behind; the sensitivity table instead spawns a new player for each
 * row.
 */
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "game/control/input_control.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/player/smooth_look.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

constexpr double kFrame = 1.0 / 60;

// The record on a player, fed through the engine's input with the game's own bindings.
class InputRecord : public ::testing::Test {
protected:
    InputRecord() {
        world.addService<PreferenceStore>(folder.path(), world.log());
        // A constructor cannot use a fatal check, so a failed load is recorded and the test
        // carries on.
        EXPECT_TRUE(input.loadBindings(std::string(QUARN_SOURCE_DIR) + "/content/input.json"));
    }
    // The object is created inactive and switched on once all three components are attached, so
    // they can find one another as they wake. A further call adds another player and points the
    // members at the new one.
    InputControl& spawn() {
        GameObject& body = world.createObject("Player", nullptr, false);
        player = &body.addComponent<shooter::FPSPlayer>();
        look = &body.addComponent<shooter::SmoothLook>();
        record = &body.addComponent<InputControl>();
        body.setActive(true);
        frame();
        return *record;
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) world.frame(kFrame);
    }

    quarn::testing::TempFolder folder;
    World world;
    CurrentWorldScope scope{world};
    Input& input = world.addService<Input>(world);
    shooter::FPSPlayer* player = nullptr;
    shooter::SmoothLook* look = nullptr;
    InputControl* record = nullptr;
};

// Radial means that the length of the stick's push decides, not each axis by itself.
TEST_F(InputRecord, TheMoveStickPassesARadialDeadZone) {
    struct Case {
        glm::vec2 stick;
        glm::vec2 expected;
    };
    // The rows fit a dead zone of 0.2 with the rest stretched to the full range: a push of 0.6
    // gives (0.6 - 0.2) / (1 - 0.2) = 0.5, and 0.1 gives nothing. The diagonal (0.6, 0.8) has
    // length 1 and passes unchanged.
    const Case cases[] = {
        {{0.1f, 0}, {0, 0}},
        {{0, 0.1f}, {0, 0}},
        {{0, 0.6f}, {0, 0.5f}},
        {{-0.6f, 0}, {-0.5f, 0}},
        {{1, 0}, {1, 0}},
        {{0, -1}, {0, -1}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},  // full length on a diagonal stays full
    };
    InputControl& r = spawn();
    for (const Case& c : cases) {
        input.injectGamepadAxis("Left X", c.stick.x);
        input.injectGamepadAxis("Left Y", c.stick.y);
        frame();
        EXPECT_NEAR(r.moveInput.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(r.moveInput.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(r.moveX, c.expected.x, 1e-5f);
        EXPECT_NEAR(r.moveY, c.expected.y, 1e-5f);
    }
}

TEST_F(InputRecord, DirectionButtonsCancelInPairsAndMixWithTheStick) {
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        float stickX;
        float moveXButton, moveYButton, moveX;
    };
    // The buttons of an axis add up, so left and right give -1 + 1 = 0. The stick is then added
    // and the sum kept within one: left against a full right stick gives 0, while right with it
    // would be 2 and gives 1.
    const Case cases[] = {
        {"left alone", {"A"}, 0, -1, 0, -1},
        {"left and right", {"A", "D"}, 0, 0, 0, 0},
        {"forward and back", {"W", "S"}, 0, 0, 0, 0},
        {"forward", {"W"}, 0, 0, 1, 0},
        {"left with the stick fully right", {"A"}, 1, -1, 0, 0},
        {"right with the stick fully right", {"D"}, 1, 1, 0, 1},
    };
    InputControl& r = spawn();
    for (const Case& c : cases) {
        for (const char* key : c.keys) input.injectKey(key, true);
        input.injectGamepadAxis("Left X", c.stickX);
        frame();
        EXPECT_EQ(r.moveXButton, c.moveXButton) << c.what;
        EXPECT_EQ(r.moveYButton, c.moveYButton) << c.what;
        EXPECT_FLOAT_EQ(r.moveX, c.moveX) << c.what;
        // Keys and stick go back to rest for a frame, so the next row starts from neutral.
        for (const char* key : c.keys) input.injectKey(key, false);
        input.injectGamepadAxis("Left X", 0);
        frame();
    }
}

TEST_F(InputRecord, TriggersFireAndAimOnlyAboveATenth) {
    struct Case {
        float trigger;
        bool held;
    };
    // The limit itself does not count: 0.1 is still released.
    const Case cases[] = {{0, false}, {0.1f, false}, {0.2f, true}, {1, true}};
    InputControl& r = spawn();
    for (const Case& c : cases) {
        input.injectGamepadAxis("Right Trigger", c.trigger);
        input.injectGamepadAxis("Left Trigger", c.trigger);
        frame();
        EXPECT_EQ(r.fireHold, c.held) << c.trigger;
        EXPECT_EQ(r.zoomHold, c.held) << c.trigger;
    }
    // The trigger goes to rest so that the mouse button alone can account for the fire flags
    // below.
    input.injectGamepadAxis("Right Trigger", 0);
    input.injectMouseButton(0, true);
    frame();
    EXPECT_TRUE(r.fireHold) << "the Fire button fires without the trigger";
    // fireHold was already true from the last row, so the press must come from the button going
    // down and not from a change in fireHold.
    EXPECT_TRUE(r.firePress);
    frame();
    EXPECT_TRUE(r.fireHold);
    EXPECT_FALSE(r.firePress) << "a press lasts one frame";
}

TEST_F(InputRecord, TheDirectionPadPressesOnceForEachPush) {
    InputControl& r = spawn();
    struct Frame {
        float dpadX;
        bool rightHold, rightPress, leftHold, leftPress;
    };
    // The second row shows a press ending after one frame although the pad is still held. In the
    // fifth to seventh rows the pad jumps from right to left without a frame at the centre: the
    // right hold drops at once, but the right press stays true while the left press comes and
    // goes.
    const Frame frames[] = {
        {1, true, true, false, false},    {1, true, false, false, false}, {1, true, false, false, false},
        {0, false, false, false, false},  {1, true, true, false, false},  {-1, false, true, true, true},
        {-1, false, true, true, false},
    };
    // The right press is not cleared by a push to the left: only the centre clears both.
    for (const Frame& f : frames) {
        input.injectGamepadAxis("Dpad X", f.dpadX);
        frame();
        EXPECT_EQ(r.xboxDpadRightHold, f.rightHold);
        EXPECT_EQ(r.xboxDpadRightPress, f.rightPress);
        EXPECT_EQ(r.xboxDpadLeftHold, f.leftHold);
        EXPECT_EQ(r.xboxDpadLeftPress, f.leftPress);
    }
    // The horizontal axis still stands at -1 here, so the up press shows that the vertical axis is
    // followed separately.
    input.injectGamepadAxis("Dpad Y", 1);
    frame();
    EXPECT_TRUE(r.xboxDpadUpHold);
    EXPECT_TRUE(r.xboxDpadUpPress);
    frame();
    EXPECT_FALSE(r.xboxDpadUpPress);
}

TEST_F(InputRecord, LookStickIsAcceleratedAndTheMouseLooksOnlyWithTheRightButton) {
    InputControl& r = spawn();
    // Ten even frames bring the smoothed frame time to exactly one step, the condition under which
    // the values below are checked.
    frame(10);
    ASSERT_FLOAT_EQ(world.time().smoothDeltaTime, float(kFrame));
    // The results match a square that keeps its sign: 0.5 becomes 0.25, -0.5 becomes -0.25 and 1
    // stays 1.
    EXPECT_FLOAT_EQ(r.AccelerateInput(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(r.AccelerateInput(-0.5f), -0.25f);
    EXPECT_FLOAT_EQ(r.AccelerateInput(1), 1);

    // Values other than zero are put in by hand, so the zeros after the frame show that the record
    // really wrote them.
    r.lookX = 0.7f, r.lookY = -0.3f;
    input.injectMouseMotion({500, 300}, {40, 20});
    frame();
    EXPECT_EQ(r.lookX, 0) << "no right button: the mouse does not look";
    EXPECT_EQ(r.lookY, 0);

    input.injectMouseButton(1, true);
    input.injectMouseMotion({540, 320}, {40, 20});
    frame();
    // Compared with the input's own axis reading, so the test does not depend on the scale in the
    // bindings. The check that lookX is not zero rules out a match between two idle axes.
    EXPECT_FLOAT_EQ(r.lookX, input.getAxisRaw("Mouse X"));
    EXPECT_FLOAT_EQ(r.lookY, input.getAxisRaw("Mouse Y"));
    EXPECT_NE(r.lookX, 0);

    // Let go while the mouse still moves: the view stops turning at once, not a frame later.
    input.injectMouseButton(1, false);
    input.injectMouseMotion({580, 340}, {40, 20});
    frame();
    EXPECT_EQ(r.lookX, 0) << "released while moving";
    EXPECT_EQ(r.lookY, 0);
    frame();
    EXPECT_EQ(r.lookX, 0) << "and still after";
}

TEST_F(InputRecord, ARestartingPlayerOnlyLetsGoOfTheTrigger) {
    InputControl& r = spawn();
    input.injectMouseButton(0, true);
    input.injectKey("W", true);
    frame();
    ASSERT_TRUE(r.fireHold);
    player->restarting = true;
    // W goes up while the mouse button stays down. The fire flag still drops and moveY still holds
    // its old 1, so neither follows its device during a restart.
    input.injectKey("W", false);
    frame();
    EXPECT_FALSE(r.fireHold);
    EXPECT_EQ(r.moveY, 1) << "everything else keeps its value";
}

TEST_F(InputRecord, LookSpeedFollowsTheStoredSensitivity) {
    struct Case {
        const char* what;
        bool stored;
        float value;
        float speed;
    };
    // The two ends fit a speed of 0.5 + 2.5 times the stored value, and 1.75 is what the middle
    // value 0.5 would give. The row without a stored value has to come first, since a value once
    // written stays for the rows after it.
    const Case cases[] = {{"never set", false, 0, 1.75f}, {"lowest", true, 0, 0.5f}, {"highest", true, 1, 3.0f}};
    for (const Case& c : cases) {
        if (c.stored) GameConfiguration::SetFloatGameKeyValue(GameKey::Sensitivity, c.value);
        spawn();
        EXPECT_FLOAT_EQ(look->lookSpeed(), c.speed) << c.what;
    }
}

}  // namespace
}  // namespace quarn::game
