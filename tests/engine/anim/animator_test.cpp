/*
 * Steps an Animator by hand with advance(), then checks the state it reports and the pose it
 * writes to a child object. Most cases share AnimatorScene, which writes a graph file to a
 * temporary folder and wakes a figure with a single part. A transition that fires starts its fade
 * at weight 0, so a test takes one step to fire it and further steps to move the fade along. Two
 * cases build their own world, for a layered graph and for start values.
 */
#include "engine/anim/animator.h"

#include "engine/core/world.h"
#include "engine/scene/content_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// One part, "arm", whose x position tells which clip shows: stand 0, walk 1, wave 2, jump 3.
// Clips hold still so a blend's weight can be read straight off the position.
constexpr const char* kGraph = R"({
  "clips": {
    "stand": {"length": 1, "tracks": {"arm": [{"t": 0}]}},
    "walk": {"length": 1, "tracks": {"arm": [{"t": 0, "position": [1, 0, 0]}]}},
    "wave": {"length": 0.2, "loop": false, "tracks": {"arm": [{"t": 0, "position": [2, 0, 0]}]}},
    "jump": {"length": 1, "tracks": {"arm": [{"t": 0, "position": [3, 0, 0]}, {"t": 1, "position": [3, 0, 0]}]}},
    "left": {"length": 1, "tracks": {"arm": [{"t": 0, "position": [0, -1, 0]}]}},
    "right": {"length": 1, "tracks": {"arm": [{"t": 0, "position": [0, 1, 0]}]}}
  },
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Run", "type": "bool"},
                 {"name": "Wave", "type": "trigger"}, {"name": "Jump", "type": "trigger"},
                 {"name": "Steer", "type": "bool"}, {"name": "X", "type": "float"}],
  "states": [{"name": "stand", "clip": "stand"}, {"name": "walk", "clip": "walk"},
             {"name": "wave", "clip": "wave"}, {"name": "jump", "clip": "jump"},
             {"name": "steer", "blend": "X", "clips": [{"clip": "left", "at": -1}, {"clip": "stand", "at": 0},
                                                        {"clip": "right", "at": 1}]}],
  "transitions": [
    {"from": "any", "to": "jump", "when": [{"parameter": "Jump"}], "blend": 0.5},
    {"from": "stand", "to": "walk", "when": [{"parameter": "Speed", "above": 0.5}, {"parameter": "Run", "is": false}], "blend": 0},
    {"from": "walk", "to": "stand", "when": [{"parameter": "Speed", "below": 0.5}], "blend": 0.4},
    {"from": "stand", "to": "wave", "when": [{"parameter": "Wave"}], "blend": 0.5},
    {"from": "wave", "to": "stand", "exitTime": 1, "blend": 0.1},
    {"from": "stand", "to": "steer", "when": [{"parameter": "Steer"}], "blend": 0}
  ]
})";

// Members are built from top to bottom and destroyed in reverse, so the world goes before the
// folder its content comes from. The figure is created inactive so that the file, the service, the
// arm and the graph name are all in place when setActive(true) wakes it.
struct AnimatorScene {
    AnimatorScene() {
        folder.write("animations/test.json", kGraph);
        world.addService<ContentFolder>(ContentFolder{folder.path()});
        // The arm rests at z 5, and arm() takes that off again to give the pose relative to rest.
        world.createObject("arm", &figure.transform()).transform().setLocalPosition({0, 0, 5});
        animator.graph = "test";
        figure.setActive(true);
    }
    glm::vec3 arm() const { return figure.transform().find("arm")->localPosition() - glm::vec3(0, 0, 5); }

    testing::TempFolder folder;
    World world;
    GameObject& figure = world.createObject("Figure", nullptr, false);
    Animator& animator = figure.addComponent<Animator>();
};

// The steps run on one animator, so each begins in the state the last one left. Speed 0.6 with Run
// true stays in stand, whose way to walk also wants Run false; the same values later stay in walk,
// whose way out only asks for Speed below 0.5.
TEST(Animator, ConditionsOnParametersPickTheState) {
    AnimatorScene s;
    s.animator.advance(0.1f);
    EXPECT_EQ(s.animator.currentState(), "stand");
    struct Step {
        float speed;
        bool run;
        const char* state;
    };
    // Both conditions must hold; a blend time of 0 switches within the same step.
    for (const Step& step : {Step{0.4f, false, "stand"}, Step{0.6f, true, "stand"}, Step{0.6f, false, "walk"},
                             Step{0.6f, true, "walk"}, Step{0.2f, true, "stand"}}) {
        s.animator.setFloat("Speed", step.speed);
        s.animator.setBool("Run", step.run);
        s.animator.advance(1.0f);
        // The way back to stand has a 0.4 s fade, but currentState() names the target as soon as a
        // transition fires.
        EXPECT_EQ(s.animator.currentState(), step.state) << "speed " << step.speed << " run " << step.run;
    }
    EXPECT_FLOAT_EQ(s.animator.getFloat("Speed"), 0.2f);
    EXPECT_TRUE(s.animator.getBool("Run"));
}

TEST(Animator, BlendTimeZeroSwitchesThePoseAtOnce) {
    AnimatorScene s;
    s.animator.setFloat("Speed", 1);
    s.animator.advance(0.01f);
    EXPECT_EQ(s.animator.currentState(), "walk");
    EXPECT_FALSE(s.animator.inTransition());
    EXPECT_NEAR(s.arm().x, 1, 1e-5f);
}

TEST(Animator, ACrossFadeMovesLinearlyFromOnePoseToTheOther) {
    AnimatorScene s;
    s.animator.setFloat("Speed", 1);
    s.animator.advance(0.01f);
    s.animator.setFloat("Speed", 0);
    s.animator.advance(0.1f);  // fires; the fade (0.4 s) starts at weight 0
    EXPECT_EQ(s.animator.currentState(), "stand");
    // Each 0.1 s is a quarter of the 0.4 s fade from walk's 1 to stand's 0, so the first step
    // gives weight 0.25 and x = 1 * 0.75 = 0.75.
    for (float expected : {0.75f, 0.5f, 0.25f}) {
        s.animator.advance(0.1f);
        ASSERT_TRUE(s.animator.inTransition());
        EXPECT_NEAR(s.arm().x, expected, 1e-4f);
        EXPECT_NEAR(s.animator.transitionProgress(), 1 - expected, 1e-4f);
    }
    s.animator.advance(0.1f);
    EXPECT_FALSE(s.animator.inTransition());
    EXPECT_NEAR(s.arm().x, 0, 1e-5f);
}

TEST(Animator, ATriggerWaitsUntilATransitionUsesItAndIsThenConsumed) {
    AnimatorScene s;
    s.animator.setFloat("Speed", 1);
    s.animator.advance(0.1f);
    s.animator.setTrigger("Wave");  // nothing waits for Wave while walking
    s.animator.advance(0.1f);
    EXPECT_EQ(s.animator.currentState(), "walk");
    EXPECT_TRUE(s.animator.getBool("Wave"));
    s.animator.setFloat("Speed", 0);
    s.animator.advance(0.5f);  // back to stand: now the kept trigger fires
    // One step takes walk back to stand, the next takes stand to wave. Wave has only just begun by
    // then, so its 0.2 s clip has not yet run out and led back to stand.
    s.animator.advance(0.5f);
    EXPECT_EQ(s.animator.currentState(), "wave");
    EXPECT_FALSE(s.animator.getBool("Wave"));
    s.animator.setTrigger("Wave");
    s.animator.resetTrigger("Wave");
    EXPECT_FALSE(s.animator.getBool("Wave"));
}

// The wave clip (0.2 s, not looping) is shorter than its fade in (0.5 s): it holds its last pose
// while the fade runs, and its exit waits for the clip's end, not the fade's.
TEST(Animator, AClipShorterThanItsBlendHoldsItsLastPose) {
    AnimatorScene s;
    s.animator.setTrigger("Wave");
    s.animator.advance(0.01f);
    ASSERT_EQ(s.animator.currentState(), "wave");
    s.animator.advance(0.15f);
    // Stand holds x 0 and wave x 2, so x is twice the weight: 0.15 / 0.5 = 0.3 gives 0.6.
    EXPECT_NEAR(s.arm().x, 2 * 0.15f / 0.5f, 1e-4f);
    EXPECT_EQ(s.animator.currentState(), "wave");
    s.animator.advance(0.1f);  // the clip ended: the exit fires though the fade in had not finished
    // The clip has run 0.25 s, past its 0.2 s length, while the 0.5 s fade in is only half done.
    // The exit's own 0.1 s fade has just started, so a transition is still running.
    EXPECT_EQ(s.animator.currentState(), "stand");
    EXPECT_TRUE(s.animator.inTransition());
}

// Jumping mid-fade fades from the pose shown at that moment; nothing jumps.
TEST(Animator, AnInterruptedFadeStartsFromThePoseShownThen) {
    AnimatorScene s;
    s.animator.setTrigger("Wave");
    s.animator.advance(0.01f);
    s.animator.advance(0.1f);
    const float shown = s.arm().x;  // 0.4 along from stand to wave
    ASSERT_NEAR(shown, 0.4f, 1e-4f);
    s.animator.setTrigger("Jump");
    // A step of zero seconds still fires transitions but moves no fade, so the pose must be the
    // one shown before the jump.
    s.animator.advance(0.0f);
    EXPECT_EQ(s.animator.currentState(), "jump");
    EXPECT_NEAR(s.arm().x, shown, 1e-4f);
    s.animator.advance(0.25f);
    // Half of the 0.5 s fade has passed: 0.4 + 2.6 * 0.5 = 1.7.
    EXPECT_NEAR(s.arm().x, shown + (3 - shown) * 0.5f, 1e-4f);
    s.animator.advance(0.25f);
    EXPECT_NEAR(s.arm().x, 3, 1e-4f);
    // From any state, but never into itself again.
    s.animator.setTrigger("Jump");
    // The figure is already in jump, so the transition from any state is passed over, and the
    // trigger stays set because nothing used it.
    s.animator.advance(0.1f);
    EXPECT_FALSE(s.animator.inTransition());
    EXPECT_TRUE(s.animator.getBool("Jump"));
}

// The clips sit at X -1, 0 and 1 and move the arm to y -1, 0 and 1, so y equals X inside that
// range. At -0.25 the mix is a quarter left and three quarters stand; -2 and 3 lie outside and
// hold the end clips.
TEST(Animator, AFloatBlendsBetweenTheClipsPlacedAlongIt) {
    AnimatorScene s;
    s.animator.setBool("Steer", true);
    struct Case {
        float x, y;
    };
    for (const Case c : {Case{-2, -1}, Case{-1, -1}, Case{-0.25f, -0.25f}, Case{0, 0}, Case{0.5f, 0.5f}, Case{3, 1}}) {
        s.animator.setFloat("X", c.x);
        s.animator.advance(0.1f);
        EXPECT_NEAR(s.arm().y, c.y, 1e-4f) << "X " << c.x;
    }
}

TEST(Animator, UnknownNamesAreLoggedOnceAndChangeNothing) {
    AnimatorScene s;
    // Two writes and the read below use the unknown name, yet the log may hold only one line about
    // it.
    s.animator.setBool("Fly", true);
    s.animator.setBool("Fly", true);
    s.animator.setFloat("Run", 2);  // a bool, not a float
    s.animator.play("swim");
    EXPECT_FALSE(s.animator.getBool("Fly"));
    const auto& lines = s.world.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("\"Fly\"") != std::string::npos; }), 1);
    EXPECT_TRUE(s.world.log().contains("no float parameter \"Run\""));
    EXPECT_TRUE(s.world.log().contains("no state \"swim\""));
    s.animator.advance(0.1f);
    EXPECT_EQ(s.animator.currentState(), "stand");
}

// Legs walk in the base layer while an upper layer over the arm aims; its empty state leaves the arm
// to the base, and fading into the aim starts from what the base shows.
TEST(Animator, AnUpperLayerReplacesItsPartsOnlyWhileItPlaysAClip) {
    testing::TempFolder folder;
    folder.write("animations/layered.json", R"({
      "clips": {
        "walk": {"length": 1, "tracks": {"leg": [{"t": 0, "position": [1, 0, 0]}], "arm": [{"t": 0, "position": [1, 0, 0]}]}},
        "aim": {"length": 1, "tracks": {"arm": [{"t": 0, "position": [5, 0, 0]}]}}
      },
      "parameters": [{"name": "Aim", "type": "bool"}],
      "states": [{"name": "walk", "clip": "walk"}],
      "layers": [{"name": "upper", "parts": ["arm"],
                  "states": [{"name": "none"}, {"name": "aim", "clip": "aim"}],
                  "transitions": [{"from": "none", "to": "aim", "when": [{"parameter": "Aim"}], "blend": 0.4},
                                  {"from": "aim", "to": "none", "when": [{"parameter": "Aim", "is": false}], "blend": 0}]}]
    })");
    World world;
    world.addService<ContentFolder>(ContentFolder{folder.path()});
    GameObject& figure = world.createObject("Figure", nullptr, false);
    Transform& leg = world.createObject("leg", &figure.transform()).transform();
    Transform& arm = world.createObject("arm", &figure.transform()).transform();
    auto& animator = figure.addComponent<Animator>();
    animator.graph = "layered";
    figure.setActive(true);
    animator.advance(0.1f);
    // The state none has no clip, so the layer leaves the arm at the base walk's x 1.
    EXPECT_EQ(animator.currentState("upper"), "none");
    EXPECT_NEAR(arm.localPosition().x, 1, 1e-5f);
    animator.setBool("Aim", true);
    // The first step fires the transition at weight 0. The second covers 0.2 s of 0.4 s, so the
    // arm is halfway from the base's 1 to the aim's 5, at 3.
    animator.advance(0.1f);
    animator.advance(0.2f);
    EXPECT_EQ(animator.currentState("upper"), "aim");
    // Without a layer name, currentState() and inTransition() answer for the base layer.
    EXPECT_EQ(animator.currentState(), "walk");
    EXPECT_FALSE(animator.inTransition()) << "the base layer is not fading";
    EXPECT_NEAR(arm.localPosition().x, 1 + (5 - 1) * 0.5f, 1e-4f);
    EXPECT_NEAR(leg.localPosition().x, 1, 1e-5f);
    animator.setBool("Aim", false);
    animator.advance(0.1f);
    EXPECT_NEAR(arm.localPosition().x, 1, 1e-5f);
    EXPECT_EQ(animator.currentState("torso"), "");
}

TEST(Animator, StartValuesFromTheSceneApplyBeforeTheFirstStep) {
    testing::TempFolder folder;
    folder.write("animations/test.json", kGraph);
    World world;
    world.addService<ContentFolder>(ContentFolder{folder.path()});
    GameObject& figure = world.createObject("Figure", nullptr, false);
    auto& animator = figure.addComponent<Animator>();
    animator.graph = "test";
    animator.state = "walk";
    // Floats and bools alike are given as numbers, 1 being true. Speed 2 keeps walk's exit from
    // firing, and Run true bars the way from stand to walk, so ending in walk shows that the start
    // state itself was taken.
    animator.parameters = {{"Speed", 2}, {"Run", 1}};
    figure.setActive(true);
    animator.advance(0.1f);
    EXPECT_EQ(animator.currentState(), "walk");
    EXPECT_TRUE(animator.getBool("Run"));
}

}  // namespace
}  // namespace quarn
