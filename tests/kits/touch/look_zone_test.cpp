// The look zone: a frame's finger travel in canvas units as look units, spent after the frame, behind
// any button.
#include "engine/ui/image.h"
#include "kits/touch/hold_button.h"
#include "kits/touch/look_zone.h"
#include "tests/engine/ui/ui_fixture.h"

namespace quarn::touch {
namespace {

using quarn::testing::UiFixture;

class LookZoneTest : public UiFixture {
protected:
    Input& input = world.addService<Input>(world);
    // The zone covers (600, 0)-(1200, 600); a button sits on it at (900, 100).
    LookZoneTest() {
        GameObject& area = element("Zone", {600, 0}, {600, 600});
        area.addComponent<Image>();
        zone = &area.addComponent<LookZone>();
        GameObject& b = element("Button", {900, 100}, {100, 100});
        b.addComponent<Image>();
        b.addComponent<HoldButton>().onHold.addListener([this](bool held) { buttonHeld = held; });
        // Runs a frame with zone and button in place before a test sends the first touch.
        world.frame(1.0 / 60);
    }
    LookZone* zone = nullptr;
    bool buttonHeld = false;
};

// The expected values follow from a scale of 0.1 look units per canvas unit: 100 to the right
// gives 10, and (-10, -50) gives (-1, -5).
TEST_F(LookZoneTest, AFramesDragIsItsTravelTimesTheScaleThenSpent) {
    struct Case {
        glm::vec2 from, to;
        glm::vec2 look;
    };
    const Case cases[] = {{{700, 300}, {800, 300}, {10, 0}}, {{700, 300}, {690, 250}, {-1, -5}},
                          {{700, 300}, {700, 300}, {0, 0}}};
    for (const Case& c : cases) {
        ui.pointer(0, TouchPhase::Began, c.from);
        // The drag arrives in two moves within one frame, so the zone has to add them up. Keeping
        // only the last one would give 5 instead of 10.
        ui.pointer(0, TouchPhase::Moved, (c.from + c.to) / 2.0f);
        ui.pointer(0, TouchPhase::Moved, c.to);
        EXPECT_NEAR(LookZone::Look(world).x, c.look.x, 1e-4f);
        EXPECT_NEAR(LookZone::Look(world).y, c.look.y, 1e-4f);
        EXPECT_NEAR(input.getAxisRaw("Mouse X"), c.look.x, 1e-4f) << "the engine's look axes carry it too";
        EXPECT_NEAR(input.getAxisRaw("Mouse Y"), c.look.y, 1e-4f);
        world.frame(1.0 / 60);
        EXPECT_EQ(LookZone::Look(world), glm::vec2(0)) << "spent once the frame is over";
        EXPECT_EQ(input.getAxisRaw("Mouse X"), 0);
        ui.pointer(0, TouchPhase::Ended, c.to);
    }
}

TEST_F(LookZoneTest, AButtonOnTheZoneTakesItsOwnTouchAndAFingerOffTheZoneTurnsNothing) {
    // The button covers (900, 100) to (1000, 200), so this touch starts on it and stays the
    // button's while it slides, although the zone lies beneath.
    ui.pointer(0, TouchPhase::Began, {950, 150});
    ui.pointer(0, TouchPhase::Moved, {1000, 200});
    EXPECT_TRUE(buttonHeld);
    EXPECT_EQ(LookZone::Look(world), glm::vec2(0));
    ui.pointer(0, TouchPhase::Ended, {1000, 200});
    // Starts left of x = 600, where the zone begins.
    ui.pointer(1, TouchPhase::Began, {100, 100});
    ui.pointer(1, TouchPhase::Moved, {200, 100});
    EXPECT_EQ(LookZone::Look(world), glm::vec2(0));
}

// On a screen with twice the pixels the canvas doubles its scale: the same share of the screen turns
// the view as far.
TEST_F(LookZoneTest, TheSameShareOfTheScreenTurnsAsFarOnAnyPixelCount) {
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    for (const Case& c : {Case{{1280, 720}, 1}, Case{{2560, 1440}, 2}}) {
        ui.setScreenSize(c.screen);
        // At scale 2 the finger goes from x = 1400 to 1600. Those 200 pixels are 100 canvas units,
        // so the look is 10 on both screens.
        ui.pointer(0, TouchPhase::Began, glm::vec2(700, 300) * c.scale);
        ui.pointer(0, TouchPhase::Moved, glm::vec2(800, 300) * c.scale);
        EXPECT_NEAR(LookZone::Look(world).x, 10, 1e-3f) << c.screen.x;
        ui.pointer(0, TouchPhase::Ended, glm::vec2(800, 300) * c.scale);
        // Spends this case's look, so that the next one starts from zero.
        world.frame(1.0 / 60);
    }
}

TEST_F(LookZoneTest, TwoFingersEachTurnOnlyWithTheOneThatPressedTheZone) {
    zone->lookPerUnit = 0.5f;
    ui.pointer(0, TouchPhase::Began, {700, 300});
    ui.pointer(1, TouchPhase::Began, {100, 100});  // off the zone: the stick's finger
    ui.pointer(1, TouchPhase::Moved, {300, 100});
    ui.pointer(0, TouchPhase::Moved, {720, 300});
    // Only the first finger's 20 units count, at 0.5 each. Adding the other finger's 200 would
    // give 110.
    EXPECT_NEAR(LookZone::Look(world).x, 10, 1e-4f);
}

}  // namespace
}  // namespace quarn::touch
