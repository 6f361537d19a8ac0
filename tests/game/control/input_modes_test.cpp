// The two ways to play, through real device and pointer input: keyboard and mouse with the on-screen
// combat controls hidden, and touch with the stick, the buttons and drags in the look zone.
#include "engine/ui/image.h"
#include "game/control/toggle_lights.h"
#include "kits/shooter/player/smooth_look.h"
#include "kits/touch/look_zone.h"
#include "tests/game/control/bridge_scene.h"

namespace quarn::game {
namespace {

class InputModes : public quarn::testing::BridgeScene {
protected:
    void keyboardScene() {
        std::string text = quarn::testing::kBridgeScene;
        const std::string touchField = R"("inputMode": "touch",)";
        text.erase(text.find(touchField), touchField.size());
        load(text);
    }
    // A finger (or the left mouse button, which the UI takes as one) going down, moving and lifting.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 6, bool lift = true) {
        input.injectTouch(0, TouchPhase::Began, from);
        world.frame(kFrame);
        for (int i = 1; i <= steps; ++i) {
            input.injectTouch(0, TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
            world.frame(kFrame);
        }
        if (!lift) return;
        input.injectTouch(0, TouchPhase::Ended, to);
        world.frame(kFrame);
    }
    glm::vec3 feet() const { return bridge->fpsPlayer->transform().position(); }
    shooter::SmoothLook& look() const { return *bridge->smoothLook; }
};

TEST_F(InputModes, KeyboardIsTheDefaultAndHidesTheOnScreenCombatControls) {
    keyboardScene();
    EXPECT_EQ(bridge->inputMode, InputMode::keyboard);
    EXPECT_FALSE(object("ControlsCanvas/CombatControls")->activeSelf());
    const glm::vec3 start = feet();
    input.injectKey("W", true);
    run(1.0);
    input.injectKey("W", false);
    EXPECT_GT(feet().z - start.z, 2.0f) << "the keys walk the player";
}

TEST_F(InputModes, TheStartingModeServiceStartsATouchRun) {
    world.addService<StartingInputMode>();
    keyboardScene();
    EXPECT_EQ(bridge->inputMode, InputMode::touch);
    EXPECT_TRUE(object("ControlsCanvas/CombatControls")->activeSelf());
}

// The left mouse button fires, except when it went down on the HUD: then it belongs to the UI
// until it is released.
TEST_F(InputModes, AKeyboardClickOnTheHudDoesNotAlsoFire) {
    keyboardScene();
    struct Case {
        glm::vec2 at;
        bool fires;
        const char* what;
    };
    const Case cases[] = {{{640, 400}, true, "the view"}, {{60, 660}, false, "the pause button"},
                          {{700, 300}, true, "the view again"}};
    for (const Case& c : cases) {
        input.injectMouseMove(c.at);
        input.injectMouseButton(0, true);
        world.frame(kFrame);
        EXPECT_EQ(record->fireHold, c.fires) << c.what;
        input.injectMouseMove(c.at + glm::vec2(400, -200));  // dragged off while held
        world.frame(kFrame);
        EXPECT_EQ(record->fireHold, c.fires) << c.what << ", still held";
        input.injectMouseButton(0, false);
        world.frame(kFrame);
        EXPECT_FALSE(record->fireHold) << c.what << ", released";
    }
}

TEST_F(InputModes, TouchTheStickWalksThePlayer) {
    load();
    const glm::vec3 start = feet();
    const glm::vec2 pad = centre("ControlsCanvas/CombatControls/Joystick/Pad");
    drag(pad, pad + glm::vec2(0, 100), 6, false);  // up from the middle of the pad
    EXPECT_GT(record->moveY, 0.7f);
    run(1.0);
    input.injectTouch(0, TouchPhase::Ended, pad + glm::vec2(0, 100));
    world.frame(kFrame);
    EXPECT_GT(feet().z - start.z, 2.0f);
    EXPECT_EQ(record->moveY, 0);
}

TEST_F(InputModes, TouchButtonsWorkTheBridge) {
    load();
    struct Case {
        const char* button;
        bool shooter::FighterCommand::*flag;
    };
    const Case cases[] = {{"Fire", &shooter::FighterCommand::fireHold},
                          {"Grenade", &shooter::FighterCommand::grenadeHold},
                          {"WeaponChange", &shooter::FighterCommand::selectNextPress}};
    for (const Case& c : cases) {
        const glm::vec2 at = centre(("ControlsCanvas/CombatControls/Buttons/" + std::string(c.button)).c_str());
        input.injectTouch(0, TouchPhase::Began, at);
        world.frame(kFrame);
        EXPECT_TRUE(record->*c.flag) << c.button << " held";
        input.injectTouch(0, TouchPhase::Ended, at);
        world.frame(kFrame);
        EXPECT_FALSE(record->*c.flag) << c.button << " released";
    }
    struct Toggle {
        const char* button;
        bool shooter::FighterCommand::*flag;
    };
    for (const Toggle& t : {Toggle{"Crouch", &shooter::FighterCommand::crouchHold},
                            Toggle{"Aim", &shooter::FighterCommand::zoomHold}}) {
        const glm::vec2 at = centre(("ControlsCanvas/CombatControls/Buttons/" + std::string(t.button)).c_str());
        input.injectTouch(0, TouchPhase::Began, at);  // a toggle acts on the press
        world.frame(kFrame);
        EXPECT_TRUE(record->*t.flag) << t.button;
        input.injectTouch(0, TouchPhase::Ended, at);
        world.frame(kFrame);
        EXPECT_TRUE(record->*t.flag) << t.button << " stays on after the finger lifts";
    }
    // Lit while on: the toggles the taps left on, and the one they did not touch.
    const auto* lights = object("ControlsCanvas/CombatControls/Buttons")->getComponent<ToggleLights>();
    auto colour = [&](const char* button) {
        return object(("ControlsCanvas/CombatControls/Buttons/" + std::string(button)).c_str())->getComponent<Image>()->color;
    };
    EXPECT_EQ(colour("Crouch"), lights->onColor);
    EXPECT_EQ(colour("Aim"), lights->onColor);
    EXPECT_EQ(colour("Prone"), lights->offColor);
}

// Drags in the look zone turn the view through the kit's look, so its limits and lock apply.
TEST_F(InputModes, TouchDragsInTheLookZoneTurnTheViewWithinTheKitsLimits) {
    load();
    const float yaw = look().yaw();
    drag({700, 400}, {800, 400});
    run(0.3);
    EXPECT_GT(look().yaw() - yaw, 5.0f) << "a drag right turns right";

    bridge->Prone();
    drag({700, 600}, {700, 100}, 10);
    run(0.3);
    EXPECT_NEAR(look().pitch(), QuarnManager::kProneMinimumPitch, 0.5f) << "lying down the view stops at the limit";

    look().lockInput = true;
    const float locked = look().yaw();
    drag({700, 400}, {900, 400});
    run(0.3);
    EXPECT_NEAR(look().yaw(), locked, 0.01f) << "a locked look ignores drags";
}

TEST_F(InputModes, TouchPlayIgnoresAMouseMovingWithoutAPress) {
    load();
    const float yaw = look().yaw();
    for (int i = 1; i <= 10; ++i) {
        input.injectMouseMove({600.0f + 20 * i, 400});
        world.frame(kFrame);
    }
    run(0.3);
    EXPECT_NEAR(look().yaw(), yaw, 0.01f);
    EXPECT_EQ(touch::LookZone::Look(world), glm::vec2(0));
}

}  // namespace
}  // namespace quarn::game
