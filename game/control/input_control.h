#pragma once
// The player's input record: the flags and values the shooter kit reads every frame. In touch play
// the action bridge writes it; otherwise it fills itself from the named input axes and buttons of
// the keyboard, mouse and game controller.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/shooter/fighter/fighter_command.h"

#include <glm/glm.hpp>

namespace quarn {
class Input;
}

namespace quarn::shooter {
class FPSPlayer;
}

namespace quarn::game {

class InputControl : public shooter::FighterCommand {
public:
    Ref<shooter::FPSPlayer> FPSPlayerComponent;
    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0, moveYButton = 0;
    float deadzone = 0.2f;
    glm::vec2 moveInput{0};
    glm::vec2 lookInput{0};
    bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false, xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false, xboxDpadDownPress = false;
    bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;

    void start() override;
    void update() override;

    // Fills the record from the devices.
    void getKeyboardInput();
    // Quadratic response for the look stick, per 60th of a second of smoothed frame time.
    float AccelerateInput(float input) const;
    // The stick vector through the radial dead zone.
    glm::vec2 applyDeadzone(glm::vec2 stick) const;

private:
    bool clickTakenByUi(const Input& input);
    void readDpad(float value, bool& negativeHold, bool& positiveHold, bool& negativePress, bool& positivePress,
                  bool& negativeState, bool& positiveState);

    bool clickOnUi_ = false;
};

}  // namespace quarn::game
