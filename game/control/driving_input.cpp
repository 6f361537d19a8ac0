#include "game/control/driving_input.h"

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "kits/shooter/fighter/fighter_command.h"

#include <algorithm>

namespace quarn::game {

void driveFromTouch(shooter::FighterCommand& command, const TouchPedals& pedals) {
    command.throttle = pedals.forward != 0 ? pedals.forward : pedals.back;
    command.steering = math::moveTowards(command.steering, pedals.wheel, kTouchSteerStep);
}

void driveFromDevices(shooter::FighterCommand& command, const Input& input) {
    const float triggers = input.getAxis("Xbox R Trigger") - input.getAxis("Xbox L Trigger");
    command.throttle = std::clamp(input.getAxis("Vertical") + triggers, -1.0f, 1.0f);
    command.steering = std::clamp(input.getAxis("Horizontal"), -1.0f, 1.0f);
}

}  // namespace quarn::game
