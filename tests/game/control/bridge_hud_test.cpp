// The bridge's work through the HUD: the context button for usable items and vehicles, and the
// faded hand-over between the on-foot and the driving controls.
#include "engine/ui/button.h"
#include "game/control/touch_driving.h"
#include "kits/shooter/shooter_events.h"
#include "tests/game/control/bridge_scene.h"

namespace quarn::game {
namespace {

class BridgeHud : public quarn::testing::BridgeScene {
protected:
    GameObject& contextButton() { return *object("InGameUi/ContextButton"); }
    void pressContextButton() { contextButton().getComponent<Button>()->onClick.invoke(); }
    bool shown(const char* path) { return object(path)->activeSelf(); }
};

TEST_F(BridgeHud, AUsableItemUnderTheCrosshairOffersPickUpUntilTheCrosshairLeavesIt) {
    load();
    auto& events = shooter::ShooterEvents::of(world);
    events.usableItemChanged.invoke(true, nullptr);
    EXPECT_TRUE(contextButton().activeSelf());
    EXPECT_EQ(hud->currentButton, MpButtonType::Pickup);
    EXPECT_FALSE(record->useHold);
    pressContextButton();
    EXPECT_TRUE(record->useHold);
    world.frame(kFrame);
    EXPECT_TRUE(record->useHold) << "held until the crosshair leaves the item";
    events.usableItemChanged.invoke(false, nullptr);
    EXPECT_FALSE(contextButton().activeSelf());
    EXPECT_FALSE(record->useHold);
}

// In keyboard play the devices rewrite the use value every frame; a click on the button still counts.
TEST_F(BridgeHud, AClickOnThePickUpButtonCountsInKeyboardPlayToo) {
    load();
    if (bridge->inputMode != InputMode::keyboard) pressKey("Delete");
    ASSERT_EQ(bridge->inputMode, InputMode::keyboard);
    auto& events = shooter::ShooterEvents::of(world);
    events.usableItemChanged.invoke(true, nullptr);
    world.frame(kFrame);
    EXPECT_FALSE(record->useHold) << "no key, no click";
    pressContextButton();
    world.frame(kFrame);
    EXPECT_TRUE(record->useHold) << "the click outlives the frame's keyboard read";
    events.usableItemChanged.invoke(false, nullptr);
    world.frame(kFrame);
    EXPECT_FALSE(record->useHold);
}

TEST_F(BridgeHud, LeavingAnItemLeavesTheDriveButtonAlone) {
    load();
    bridge->GetInCar(true);
    shooter::ShooterEvents::of(world).usableItemChanged.invoke(false, nullptr);
    EXPECT_TRUE(contextButton().activeSelf());
    EXPECT_EQ(hud->currentButton, MpButtonType::DriveCar);
}

// The drive button fades out, swaps the controls at full black and fades back in; the leave button
// drops `driving` at once and swaps the controls back after half a second of game time and a fade.
TEST_F(BridgeHud, GettingInAndOutOfAVehicleSwapsTheControlsAtTheFadesMidpoint) {
    load();
    bridge->GetInCar(true);
    ASSERT_TRUE(contextButton().activeSelf());
    pressContextButton();
    EXPECT_FALSE(TouchDriving::of(world).driving) << "nothing changes before the screen is black";
    ASSERT_TRUE(runUntil(10, [&] { return TouchDriving::of(world).driving; }));
    EXPECT_NEAR(hud->fadeAlpha(), 1, 0.02f);
    EXPECT_FALSE(shown("ControlsCanvas/CombatControls"));
    EXPECT_TRUE(shown("ControlsCanvas/DrivingControls"));
    EXPECT_TRUE(shown("Driver"));
    EXPECT_TRUE(shown("Orbit Camera"));
    bridge->GetInCar(false);  // the vehicle kit, once the player sits in the car
    EXPECT_FALSE(contextButton().activeSelf());
    run(1);

    bridge->getOutOfCar();
    EXPECT_FALSE(TouchDriving::of(world).driving);
    world.time().timeScale = 0;
    run(2);
    EXPECT_TRUE(shown("ControlsCanvas/DrivingControls")) << "the half-second wait is in game time";
    world.time().timeScale = 1;
    ASSERT_TRUE(runUntil(10, [&] { return shown("ControlsCanvas/CombatControls"); }));
    EXPECT_FALSE(shown("ControlsCanvas/DrivingControls"));
    EXPECT_FALSE(shown("Driver"));
    EXPECT_FALSE(shown("Orbit Camera"));
    EXPECT_FALSE(TouchDriving::of(world).driving);
}

TEST_F(BridgeHud, KeyboardPlayKeepsTheOnFootControlsHiddenAfterLeavingAVehicle) {
    load();
    pressKey("Delete");
    ASSERT_EQ(bridge->inputMode, InputMode::keyboard);
    bridge->getOutOfCar();
    run(0.6);
    ASSERT_TRUE(runUntil(10, [&] { return !hud->isFading && hud->fadeAlpha() == 0; }));
    EXPECT_FALSE(shown("ControlsCanvas/CombatControls"));
}

}  // namespace
}  // namespace quarn::game
