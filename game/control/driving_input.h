#pragma once
// The player's throttle and steering while driving, written into the player's command record once
// per physics step: from the on-screen pedals and wheel, or from the keyboard and a pad.
namespace quarn {
class Input;
}

namespace quarn::shooter {
class FighterCommand;
}

namespace quarn::game {

struct TouchDriving;

// The on-screen wheel turns the front wheels only so fast, however quickly the finger moves.
inline constexpr float kTouchSteerStep = 0.07f;

// Throttle: the gas pedal while it is pressed, else the brake pedal. Steering: a step of at most
// kTouchSteerStep towards the wheel.
void driveFromTouch(shooter::FighterCommand& command, const TouchDriving& pedals);
// Throttle from the forward and back keys (or the pad's stick and triggers), steering from left and right.
void driveFromDevices(shooter::FighterCommand& command, const Input& input);

}  // namespace quarn::game
