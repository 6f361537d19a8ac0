/*
 * Reads the named axes and buttons into the player's command record in one pass, getKeyboardInput.
 * At start the player is looked up and the look sensitivity set; after that update runs the pass
 * only while no QuarnManager exists, which otherwise decides when to call it. Stick values pass a
 * dead zone before they join keys and mouse, the look stick through a response curve first. The
 * D-pad and the left click keep memory between calls, to tell a new press from a held one, so the
 * pass belongs once in a frame.
 */
#include "game/control/input_control.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/ui/ui_system.h"
#include "game/control/quarn_manager.h"
#include "game/state/game_configuration.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/player/smooth_look.h"

#include <algorithm>
#include <cmath>

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<InputControl>("InputControl")
        .inherits<shooter::FighterCommand>()
        .field("FPSPlayerComponent", &InputControl::FPSPlayerComponent)
        .field("leftHold", &InputControl::leftHold)
        .field("rightHold", &InputControl::rightHold)
        .field("forwardHold", &InputControl::forwardHold)
        .field("backHold", &InputControl::backHold)
        .field("moveXButton", &InputControl::moveXButton)
        .field("moveYButton", &InputControl::moveYButton)
        .field("deadzone", &InputControl::deadzone)
        .field("moveInput", &InputControl::moveInput)
        .field("lookInput", &InputControl::lookInput)
        .field("xboxDpadLeftHold", &InputControl::xboxDpadLeftHold)
        .field("xboxDpadRightHold", &InputControl::xboxDpadRightHold)
        .field("xboxDpadUpHold", &InputControl::xboxDpadUpHold)
        .field("xboxDpadDownHold", &InputControl::xboxDpadDownHold)
        .field("xboxDpadLeftPress", &InputControl::xboxDpadLeftPress)
        .field("xboxDpadRightPress", &InputControl::xboxDpadRightPress)
        .field("xboxDpadUpPress", &InputControl::xboxDpadUpPress)
        .field("xboxDpadDownPress", &InputControl::xboxDpadDownPress)
        .field("xbdpLstate", &InputControl::xbdpLstate)
        .field("xbdpRstate", &InputControl::xbdpRstate)
        .field("xbdpUstate", &InputControl::xbdpUstate)
        .field("xbdpDstate", &InputControl::xbdpDstate)
        .method("getKeyboardInput", &InputControl::getKeyboardInput);
    return true;
}();

// The stored look sensitivity; a player who never moved the slider gets its middle.
constexpr float kDefaultSensitivity = 0.5f;

}  // namespace

void InputControl::start() {
    // The player must sit on this same object: without it getKeyboardInput gives up before reading
    // anything.
    FPSPlayerComponent = gameObject().getComponent<shooter::FPSPlayer>();
    if (auto* look = gameObject().getComponent<shooter::SmoothLook>())
        look->sensitivity = GameConfiguration::HasKey(GameKey::Sensitivity)
                                ? GameConfiguration::GetFloatGameKeyValue(GameKey::Sensitivity)
                                : kDefaultSensitivity;
}

// While the action bridge lives it decides when the devices are read.
void InputControl::update() {
    // A read here in touch play would overwrite the flags the on-screen buttons have set, such as
    // fireHold.
    if (!QuarnManager::Instance) getKeyboardInput();
}

float InputControl::AccelerateInput(float input) const {
    // The two constants cancel out, leaving input times its own size, so the sign survives. At a
    // smoothed frame time of 1/60 s, 0.5 gives 0.25 and -0.5 gives -0.25.
    return input * 0.125f * (std::abs(input) * 8.0f) * time().smoothDeltaTime * 60.0f;
}

glm::vec2 InputControl::applyDeadzone(glm::vec2 stick) const {
    const float length = glm::length(stick);
    // The second test keeps a centred stick from dividing by zero when deadzone is set to 0.
    if (length < deadzone || length <= 0) return glm::vec2(0);
    // Rescales what lies past the zone so that the output starts from 0 at its edge instead of
    // jumping. With the default 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5 and a length of 1
    // stays 1. The deadzone must stay below 1, or the divisor reaches zero.
    return stick / length * ((length - deadzone) / (1.0f - deadzone));
}

// Splits one D-pad axis into two buttons. The state flags remember the last call, so a press is
// reported only on the call where the direction is first seen: held for three calls, press reads
// true, false, false while hold stays true. Centring the pad clears all six flags and makes the
// next push a new press.
void InputControl::readDpad(float value, bool& negativeHold, bool& positiveHold, bool& negativePress,
                            bool& positivePress, bool& negativeState, bool& positiveState) {
    if (value > 0) {
        negativeState = false;
        negativeHold = false;
        positiveHold = true;
        positivePress = !positiveState;
        positiveState = true;
    } else if (value < 0) {
        positiveHold = false;
        positiveState = false;
        negativeHold = true;
        negativePress = !negativeState;
        negativeState = true;
    } else {
        negativeHold = positiveHold = negativePress = positivePress = negativeState = positiveState = false;
    }
}

// A left click that went down on a control or panel of the UI (the pause button, a popup) belongs
// to it until released, and does not also pull the trigger.
bool InputControl::clickTakenByUi(const Input& input) {
    // The UI is asked only on the frame the button goes down. The answer then stands while the
    // button is held, even if the pointer slides off the panel, or onto one during a burst of
    // fire. Without a UI service the click belongs to the game.
    if (input.getMouseButtonDown(0)) {
        UiSystem* ui = world().service<UiSystem>();
        clickOnUi_ = ui && ui->isPointerOverUi(input.mousePosition());
    } else if (!input.getMouseButton(0)) {
        clickOnUi_ = false;
    }
    return clickOnUi_;
}

void InputControl::getKeyboardInput() {
    shooter::FPSPlayer* player = FPSPlayerComponent.get();
    const Input* input = world().service<Input>();
    if (!player || player->restarting || !input) {
        // Without this, a trigger held when the player restarts would go on firing. The other
        // fields keep the values of the last full read.
        fireHold = false;
        return;
    }
    leftHold = input->getButton("Left");
    rightHold = input->getButton("Right");
    forwardHold = input->getButton("Forward");
    backHold = input->getButton("Back");
    // Opposite keys held together cancel out to 0.
    moveXButton = leftHold && !rightHold ? -1.0f : rightHold && !leftHold ? 1.0f : 0.0f;
    moveYButton = forwardHold && !backHold ? 1.0f : backHold && !forwardHold ? -1.0f : 0.0f;

    moveInput = applyDeadzone({input->getAxis("Joystick Move X"), input->getAxis("Joystick Move Y")});
    // The curve comes before the dead zone, so the zone acts on the curved value: at 1/60 s a
    // deflection of 0.4 becomes 0.16 and is dropped by the default 0.2.
    lookInput = applyDeadzone({AccelerateInput(input->getAxis("Joystick Look X")),
                               AccelerateInput(input->getAxis("Joystick Look Y"))});
    // Keys and stick add up, so the sum is clamped to keep both together from moving the player
    // faster than either alone.
    moveX = std::clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
    moveY = std::clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
    // The mouse looks only while the right button is held; a look kept from the last moving frame
    // would go on turning the view after the button came up.
    const bool looking = input->getMouseButton(1);
    lookX = looking ? input->getAxisRaw("Mouse X") + lookInput.x : 0.0f;
    lookY = looking ? input->getAxisRaw("Mouse Y") + lookInput.y : 0.0f;

    // Called on its own line and not inside the conditions below, where short-circuiting could
    // skip it: it has to see each press and release. Only the Fire button is held back by it; the
    // pad's trigger is not a click and fires regardless.
    const bool uiTookPress = clickTakenByUi(*input);
    fireHold = input->getAxisRaw("Xbox R Trigger") > 0.1f || (input->getButton("Fire") && !uiTookPress);
    zoomHold = input->getAxisRaw("Xbox L Trigger") > 0.1f || input->getButton("Zoom");
    readDpad(input->getAxisRaw("Xbox Dpad X"), xboxDpadLeftHold, xboxDpadRightHold, xboxDpadLeftPress,
             xboxDpadRightPress, xbdpLstate, xbdpRstate);
    // Down is the negative end of this axis, so the down flags go first, as left does above.
    readDpad(input->getAxisRaw("Xbox Dpad Y"), xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress, xboxDpadUpPress,
             xbdpDstate, xbdpUstate);
    mouseWheel = input->getAxis("Mouse Scroll Wheel");

    firePress = input->getButtonDown("Fire") && !uiTookPress;
    zoomPress = input->getButtonDown("Zoom");
    reloadPress = input->getButtonDown("Reload");
    fireModePress = input->getButtonDown("Fire Mode");
    jumpHold = input->getButton("Jump");
    jumpPress = input->getButtonDown("Jump");
    crouchHold = input->getButton("Crouch");
    proneHold = input->getButton("Prone");
    sprintHold = input->getButton("Sprint");
    leanLeftHold = input->getButton("Lean Left");
    leanRightHold = input->getButton("Lean Right");
    useHold = input->getButton("Use");
    usePress = input->getButtonDown("Use");
    usePressUp = input->getButtonUp("Use");
    toggleCameraHold = input->getButton("Toggle Camera");
    toggleCameraDown = input->getButtonDown("Toggle Camera");
    grenadeHold = input->getButton("Throw Grenade");
    meleePress = input->getButtonDown("Melee Attack");
    flashlightPress = input->getButtonDown("Toggle Flashlight");
    holsterPress = input->getButtonDown("Holster Weapon");
    dropPress = input->getButtonDown("Drop Weapon");
    bulletTimePress = input->getButtonDown("Bullet Time");
    deadzonePress = input->getButtonDown("Toggle Deadzone Aiming");
    helpPress = input->getButtonDown("Help");
    menuPress = input->getButtonDown("Main Menu");
    pausePress = input->getButtonDown("Pause");
    selectNextPress = input->getButtonDown("Select Next Weapon");
    selectPrevPress = input->getButtonDown("Select Previous Weapon");
    selectGrenPress = input->getButtonDown("Select Next Grenade");
    bool* weapons[] = {&selectWeap1Press, &selectWeap2Press, &selectWeap3Press, &selectWeap4Press, &selectWeap5Press,
                       &selectWeap6Press, &selectWeap7Press, &selectWeap8Press, &selectWeap9Press};
    // Index 0 is weapon 1 and index 8 is weapon 9, so the order of the array must follow the
    // button names. Weapon 0 has its own line below.
    for (int i = 0; i < 9; ++i) *weapons[i] = input->getButtonDown("Select Weapon " + std::to_string(i + 1));
    selectWeap0Press = input->getButtonDown("Select Weapon 0");
}

}  // namespace quarn::game
