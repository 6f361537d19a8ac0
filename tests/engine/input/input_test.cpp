/*
 * Checks the input service from injected device events to the values the game reads. Injected
 * events wait until World::frame, which turns them into held, down and up states, axis values and
 * touch phases. Virtual axes and the debug switch act at once, without a frame. The fixture loads
 * the game's own content/input.json, so its tests depend on the bindings in that file as well as
 * on the code. The last test feeds faulty binding files to fresh Input objects and reads the
 * errors from the log.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace quarn {
namespace {

const std::string kBindings = std::string(QUARN_SOURCE_DIR) + "/content/input.json";

class InputTest : public ::testing::Test {
protected:
    // Declared before input, which is created inside it. As a service of this world, input is
    // updated by world.frame.
    World world;
    Input& input = world.addService<Input>(world);
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on missing
    // bindings.
    void SetUp() override { ASSERT_TRUE(input.loadBindings(kBindings)); }
    void frame() { world.frame(1.0 / 60); }
};

// The three answers for one button or key in one frame, compared as a whole so that a failure
// shows the full state.
struct Frame {
    bool held, down, up;
    friend bool operator==(const Frame&, const Frame&) = default;
};

// Lets GoogleTest print a mismatch as three digits: 110 means held and just pressed, 001 just
// released.
std::ostream& operator<<(std::ostream& o, const Frame& f) { return o << f.held << f.down << f.up; }

// Follows one press and release: down is true only in the first frame of the press, up only in the
// frame of the release, and held from the press until the release.
TEST_F(InputTest, HeldDownUpAcrossThreeFrames) {
    const auto button = [&] { return Frame{input.getButton("Jump"), input.getButtonDown("Jump"), input.getButtonUp("Jump")}; };
    // Asks for the key directly instead of through a binding. The three spellings show that key
    // names ignore case.
    const auto key = [&] { return Frame{input.getKey("Space"), input.getKeyDown("space"), input.getKeyUp("SPACE")}; };
    input.injectKey("Space", true);
    EXPECT_EQ(button(), (Frame{false, false, false})) << "events wait for the next frame";
    frame();
    EXPECT_EQ(button(), (Frame{true, true, false}));
    EXPECT_EQ(key(), (Frame{true, true, false}));
    frame();
    EXPECT_EQ(button(), (Frame{true, false, false}));
    input.injectKey("Space", false);
    frame();
    EXPECT_EQ(button(), (Frame{false, false, true}));
    EXPECT_EQ(key(), (Frame{false, false, true}));
    frame();
    EXPECT_EQ(button(), (Frame{false, false, false}));
}

// S walks back in every run; as the forced zone shrink it is a developer's key only.
TEST_F(InputTest, ADebugBindingReadsReleasedUntilDebugBindingsAreOn) {
    // The bindings give this key to both "Back" and "Force Zone Shrink".
    input.injectKey("S", true);
    frame();
    EXPECT_TRUE(input.getButtonDown("Back"));
    EXPECT_FALSE(input.getButtonDown("Force Zone Shrink"));
    EXPECT_FALSE(input.getButton("Force Zone Shrink"));
    // No frame runs after the switch, yet the press of this frame is now seen. The state must
    // therefore be kept while debug bindings are off, with the switch deciding only what is read.
    input.setDebugBindings(true);
    EXPECT_TRUE(input.getButtonDown("Force Zone Shrink"));
    EXPECT_TRUE(input.getButton("Back"));
}

TEST_F(InputTest, TapBetweenTwoFramesIsSeenDownThenUp) {
    // Both events arrive before the same frame. The release has to be held back for one frame, or
    // a quick click would never read as down.
    input.injectMouseButton(0, true);
    input.injectMouseButton(0, false);
    frame();
    EXPECT_TRUE(input.getButtonDown("Fire"));
    EXPECT_TRUE(input.getMouseButton(0));
    frame();
    EXPECT_TRUE(input.getButtonUp("Fire"));
    EXPECT_FALSE(input.getKey("Mouse 0"));
}

TEST_F(InputTest, ButtonsFromEveryDeviceAndVirtualControls) {
    // One frame takes in a mouse button, a gamepad button and an on-screen button, and all three
    // are read through the same button calls.
    input.injectMouseButton(1, true);   // right mouse button zooms
    input.injectGamepadButton("Start", true);
    input.setVirtualButton("Reload", true);
    frame();
    EXPECT_TRUE(input.getButton("Zoom"));
    EXPECT_TRUE(input.getKey("Mouse 1")) << "the right mouse button read as a key";
    EXPECT_TRUE(input.getButtonDown("Pause"));
    EXPECT_TRUE(input.getButtonDown("Reload"));
}

TEST_F(InputTest, AxesFromKeysStickMouseAndTouchControls) {
    input.injectKey("D", true);
    // Gives the mouse a known position in a frame of its own, so that the next move is a plain
    // difference: from (100, 100) to (130, 90) is 30 and -10, read as 3 and -1, a tenth per unit.
    input.injectMouseMove({100, 100});
    frame();
    input.injectMouseMove({130, 90});
    frame();
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1);
    EXPECT_GT(input.getAxis("Horizontal"), 0);
    EXPECT_LT(input.getAxis("Horizontal"), 1) << "keys ease in";
    EXPECT_FLOAT_EQ(input.getAxisRaw("Mouse X"), 3);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Mouse Y"), -1);
    EXPECT_FLOAT_EQ(input.mousePosition().x, 130);
    // Half a second with the key held is enough for the eased value to reach 1. The mouse has not
    // moved in that time, so its axis falls back to 0.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Mouse X"), 0) << "motion counts in its own frame";

    input.injectKey("D", false);
    // The same stick value feeds two axes: "Vertical" drops 0.1 as too small, while "Joystick Move
    // Y" passes it on.
    input.injectGamepadAxis("Left Y", 0.1f);
    input.injectGamepadAxis("Right Trigger", 0.7f);
    input.injectMouseScroll(2);
    frame();
    EXPECT_FLOAT_EQ(input.getAxisRaw("Vertical"), 0) << "inside the stick's dead zone";
    EXPECT_FLOAT_EQ(input.getAxisRaw("Joystick Move Y"), 0.1f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Xbox R Trigger"), 0.7f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Scroll Wheel"), 0.2f);
    // Read without a frame in between and at its full value, so it is neither queued nor eased as
    // keys are.
    input.setVirtualAxis("Vertical", -0.6f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -0.6f) << "an on-screen stick counts at once";
}

TEST_F(InputTest, TouchPhases) {
    // Reduces the touches to finger and phase. The order counts in the comparisons, so touches
    // must stay in the order in which they began.
    const auto phases = [&] {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const Touch& t : input.touches()) out.emplace_back(t.fingerId, t.phase);
        return out;
    };
    using P = std::vector<std::pair<int, TouchPhase>>;
    input.injectTouch(0, TouchPhase::Began, {10, 20});
    frame();
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Began}}));
    frame();
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Stationary}}));
    // Finger 0 moves from x = 10 to x = 15, which gives the delta of (5, 0) below, while finger 1
    // lands in the same frame.
    input.injectTouch(0, TouchPhase::Moved, {15, 20});
    input.injectTouch(1, TouchPhase::Began, {300, 40});
    frame();
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Moved}, {1, TouchPhase::Began}}));
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(5, 0));
    input.injectTouch(0, TouchPhase::Ended, {15, 20});
    frame();
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
    frame();
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Stationary}})) << "ended touches vanish the frame after";
    EXPECT_EQ(input.touchCount(), 1);

    // Began and Ended come before one frame. As with a mouse tap, the end is shown one frame later
    // so that both phases can be seen.
    input.injectTouch(2, TouchPhase::Began, {1, 1});
    input.injectTouch(2, TouchPhase::Ended, {1, 1});
    frame();
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Stationary}, {2, TouchPhase::Began}})) << "a tap inside one frame";
    frame();
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Stationary}, {2, TouchPhase::Ended}}));
}

TEST_F(InputTest, UnknownNamesGiveNothingAndOneWarningEach) {
    const auto warnings = [&](const std::string& fragment) {
        int n = 0;
        // The comparison adds 1 for each line that contains the fragment.
        for (const auto& line : world.log().lines()) n += line.find(fragment) != std::string::npos;
        return n;
    };
    for (int i = 0; i < 3; ++i) {
        // Both axis calls share one warning: six lookups of this name over three frames leave a
        // single line.
        EXPECT_EQ(input.getAxis("Joystick Mvoe X"), 0);
        EXPECT_EQ(input.getAxisRaw("Joystick Mvoe X"), 0);
        EXPECT_FALSE(input.getButtonDown("Fier"));
        frame();
    }
    EXPECT_EQ(warnings("unknown input axis 'Joystick Mvoe X'"), 1);
    EXPECT_EQ(warnings("unknown input button 'Fier'"), 1);
    EXPECT_FALSE(input.getKey("No Such Key"));
}

TEST_F(InputTest, BindingsDefineEveryNameTheGameReads) {
    std::vector<std::string> buttons = {
        "Left", "Right", "Forward", "Back", "Fire", "Zoom", "Reload", "Fire Mode", "Jump", "Crouch", "Prone",
        "Sprint", "Lean Left", "Lean Right", "Use", "Toggle Camera", "Throw Grenade", "Melee Attack",
        "Toggle Flashlight", "Holster Weapon", "Drop Weapon", "Bullet Time", "Toggle Deadzone Aiming", "Help",
        "Main Menu", "Pause", "Select Next Weapon", "Select Previous Weapon", "Select Next Grenade"};
    // Adds "Select Weapon 0" to "Select Weapon 9".
    for (int i = 0; i <= 9; ++i) buttons.push_back("Select Weapon " + std::to_string(i));
    const std::vector<std::string> axes = {
        "Horizontal", "Vertical", "Joystick Move X", "Joystick Move Y", "Joystick Look X", "Joystick Look Y",
        "Mouse X", "Mouse Y", "Xbox R Trigger", "Xbox L Trigger", "Xbox Dpad X", "Xbox Dpad Y", "Mouse Scroll Wheel"};
    // The returned values do not matter. A name without a binding leaves an "unknown input" line
    // in the log, and that is what the check below looks for. The lists are kept by hand, so a new
    // name is covered only once it is added here.
    for (const auto& b : buttons) input.getButton(b);
    for (const auto& a : axes) input.getAxis(a);
    EXPECT_FALSE(world.log().contains("unknown input")) << world.log().lines().back();
}

TEST(InputBindings, BadFilesAreRefusedWithWhereAndWhat) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Lines and columns count from 1 and point at the faulty value. In the third row, column 14 is
    // the opening brace of the button without a name; for "Lefft Shift", column 39 is the string's
    // opening quote. "A" and "a" in the last row are one key because case is ignored, and a dead
    // zone of exactly 1 is already outside the range.
    const Case cases[] = {
        {"{\"buttons\": [", "parse error"},
        {"[]", "at the top level: expected an object"},
        {"{\"buttons\": [{\"keys\": [\"A\"]}]}", "at /buttons/0: expected the key \"name\" (line 1, column 14)"},
        {"{\"buttons\": [{\"name\": \"Fire\", \"keys\": [3]}]}", "/buttons/0/keys/0: expected a string"},
        {"{\"axes\": [{\"name\": \"X\", \"mouse\": \"Z\"}]}", "/axes/0/mouse: expected"},
        {"{\"axes\": [{\"name\": \"X\", \"gravity\": \"fast\"}]}", "/axes/0/gravity: expected a number"},
        {"{\"buttons\": [{\"name\": \"Run\", \"keys\": [\"Lefft Shift\"]}]}",
         "at /buttons/0/keys/0: expected a key name such as \"A\", \"Left Shift\" or \"Mouse 0\", found the string \"Lefft Shift\" (line 1, column 39)"},
        {"{\"buttons\": [{\"name\": \"Jump\", \"gamepad\": [\"Z\"]}]}", "at /buttons/0/gamepad/0: expected a gamepad button name"},
        {"{\"axes\": [{\"name\": \"X\", \"gamepad\": \"Left Z\"}]}", "at /axes/0/gamepad: expected a gamepad axis name"},
        {"{\"axes\": [{\"name\": \"X\", \"positive\": [\"Nope\"]}]}", "at /axes/0/positive/0: expected a key name"},
        {"{\"buttons\": [{\"name\": \"Fire\", \"key\": [\"A\"]}]}", "at /buttons/0/key: expected a field of ButtonBinding; it has no field \"key\""},
        {"{\"butons\": []}", "at /butons: expected a field of Bindings; it has no field \"butons\""},
        {"{\"axes\": [{\"name\": \"X\", \"gamepad\": \"Left X\", \"dead\": -0.2}]}", "at /axes/0/dead: expected a dead zone from 0 to below 1"},
        {"{\"axes\": [{\"name\": \"X\", \"gamepad\": \"Left X\", \"dead\": 1}]}", "at /axes/0/dead: expected a dead zone from 0 to below 1"},
        {"{\"buttons\": [{\"name\": \"Fire\", \"keys\": [\"A\"]}, {\"name\": \"Fire\", \"keys\": [\"B\"]}]}",
         "at /buttons/1/name: expected each button once; \"Fire\" is bound twice"},
        {"{\"axes\": [{\"name\": \"X\"}, {\"name\": \"X\"}]}", "at /axes/1/name: expected each axis once; \"X\" is bound twice"},
        {"{\"buttons\": [{\"name\": \"Fire\", \"keys\": [\"A\", \"a\"]}]}", "at /buttons/0/keys/1: expected each key once"},
    };
    const std::string path = ::testing::TempDir() + "/bad_input.json";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadBindings opens the file.
        std::ofstream(path) << c.text;
        // A new world for each case starts with its own log, so a message from an earlier case
        // cannot satisfy the checks.
        World world;
        Input input(world);
        EXPECT_FALSE(input.loadBindings(path)) << c.text;
        EXPECT_TRUE(world.log().contains(c.expected)) << c.text << " -> " << world.log().lines().back();
        EXPECT_TRUE(world.log().contains(path));
    }
    std::remove(path.c_str());
    World world;
    Input input(world);
    // A file that cannot be opened is also reported through the log and a false result, with a
    // message of its own.
    EXPECT_FALSE(input.loadBindings("/no/such/input.json"));
    EXPECT_TRUE(world.log().contains("cannot be read"));
}

}  // namespace
}  // namespace quarn
