#pragma once
// Where the player's movement and look come from: the keyboard, mouse and controllers, or the
// on-screen controls.
#include <cstdint>

namespace quarn::game {

enum class InputMode : std::int32_t { keyboard = 1, touch = 2 };

}  // namespace quarn::game
