#pragma once
// Where the player's movement and look come from: the keyboard, mouse and controllers, or the
// on-screen controls.
#include <cstdint>

namespace quarn::game {

enum class InputMode : std::int32_t { keyboard = 1, touch = 2 };

// A world service the program adds when asked to start in a given mode (a touch-screen run); the
// bridge takes it over the scene's own choice.
struct StartingInputMode {
    InputMode mode = InputMode::touch;
};

}  // namespace quarn::game
