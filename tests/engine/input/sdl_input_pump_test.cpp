/*
 * Feeds hand-made SDL events to an SdlInputPump and checks what the Input service then reports. An
 * event goes in through handle and shows up in the text, buttons, axes or touches once world.frame
 * has run, so the tests send first, run a frame and then read.
 */
#include "engine/input/sdl_input_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace quarn {
namespace {

class Pump : public ::testing::Test {
protected:
    // The order of these members matters: input is a service made inside world, and pump is built
    // on that reference. Destruction runs the other way round.
    World world;
    Input& input = world.addService<Input>(world);
    SdlInputPump pump{input};
    void SetUp() override {
        // The tests run against the committed bindings, so an action renamed there fails here. If
        // this assertion fails, googletest skips the test body.
        ASSERT_TRUE(input.loadBindings(std::string(QUARN_SOURCE_DIR) + "/content/input.json"));
        // Positions below follow from this size: a mouse y of 50 from the top becomes 600 - 50 =
        // 550 from the bottom.
        input.setScreenSize({800, 600});
    }
    void send(SDL_Event e) { EXPECT_TRUE(pump.handle(e)); }
    SDL_Event key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        return e;
    }
    SDL_Event mouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
        return e;
    }
};

TEST_F(Pump, TypedTextArrivesWithTheNextFrameOnly) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The bytes C3 AB are one character in UTF-8, so the text is three characters in four bytes
    // and must come through unsplit.
    SDL_strlcpy(e.text.text, "Zo\xc3\xab", sizeof(e.text.text));
    const void* untyped = &e;  // as the window's event callback hands it over
    EXPECT_TRUE(pump.handle(untyped));
    EXPECT_EQ(input.typedText(), "");
    world.frame(0.016);
    EXPECT_EQ(input.typedText(), "Zo\xc3\xab");
    world.frame(0.016);
    EXPECT_EQ(input.typedText(), "");
}

TEST_F(Pump, KeysByTheirNames) {
    send(key(SDLK_LSHIFT, true));
    send(key(SDLK_DELETE, true));
    send(key(SDLK_p, true));
    world.frame(0.016);
    EXPECT_TRUE(input.getButtonDown("Sprint"));
    EXPECT_TRUE(input.getKeyDown("Delete"));
    EXPECT_TRUE(input.getButtonDown("Pause"));
}

TEST_F(Pump, LeftMouseIsAlsoFingerMinusOneWithYFromTheBottom) {
    send(mouseButton(SDL_BUTTON_LEFT, true, 100, 50));
    world.frame(0.016);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, SdlInputPump::kMouseFinger);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(100, 550));
    EXPECT_TRUE(input.getButtonDown("Fire"));
    // SDL's y grows downward, so a yrel of -10 is an upward move and the axis must come out
    // positive.
    send(motion(120, 40, 20, -10));
    world.frame(0.016);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Mouse Y"), 1) << "moving up is positive";
    send(mouseButton(SDL_BUTTON_LEFT, false, 120, 40));
    world.frame(0.016);
    // A released touch has to stay listed for the frame in which it ends, or there would be no
    // element 0 to read.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(Pump, ControllerSticksButtonsAndPad) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL reports a stick pushed forward as negative, so the sign is turned on the way to the
    // expected 1.
    axis.caxis.value = -32767;  // pushed forward
    send(axis);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    send(pad);
    SDL_Event start{};
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    send(start);
    world.frame(0.016);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Joystick Move Y"), 1);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Xbox Dpad X"), 1);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Xbox Dpad Y"), 0);
    EXPECT_TRUE(input.getButton("Pause"));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // The events above left their controller id at zero, so letting go must not depend on this id
    // matching theirs.
    removed.cdevice.which = 1234;
    send(removed);
    world.frame(0.016);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Joystick Move Y"), 0) << "a pulled-out controller lets go";
    EXPECT_FLOAT_EQ(input.getAxisRaw("Xbox Dpad X"), 0);
    EXPECT_FALSE(input.getButton("Pause"));
}

TEST_F(Pump, FingersGetSmallIdsAndOtherEventsAreLeftToTheCaller) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions from the top left: 0.5 * 800 = 400 across, and (1 -
    // 0.25) * 600 = 450 from the bottom.
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    send(down);
    world.frame(0.016);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(400, 450));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(pump.handle(quit));
}

}  // namespace
}  // namespace quarn
