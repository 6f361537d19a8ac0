/*
 * Two alternative writers of the same throttle and steering fields: touch steering moves on from
 * the value the last step left, device steering is set afresh each time.
 */
#include "game/control/driving_input.h"

#include "engine/core/math.h"
#include "game/control/touch_driving.h"
#include "engine/input/input.h"
#include "kits/shooter/fighter/fighter_command.h"

#include <algorithm>

namespace quarn::game {

void driveFromTouch(shooter::FighterCommand& command, const TouchDriving& pedals) {
    command.throttle = pedals.accelFwd != 0 ? pedals.accelFwd : pedals.accelBack;
    command.steering = math::moveTowards(command.steering, pedals.steerAmount, kTouchSteerStep);
}

void driveFromDevices(shooter::FighterCommand& command, const Input& input) {
    const float triggers = input.getAxis("Xbox R Trigger") - input.getAxis("Xbox L Trigger");
    // Stick and triggers add up, so 0.8 and 0.6 make 1.4, held to 1.
    command.throttle = std::clamp(input.getAxis("Vertical") + triggers, -1.0f, 1.0f);
    command.steering = std::clamp(input.getAxis("Horizontal"), -1.0f, 1.0f);
}

}  // namespace quarn::game
