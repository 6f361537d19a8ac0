#pragma once
// Where a fight stands. The game itself only ever moves from NotStarted to Playing.
namespace quarn::game {

enum class GameStatus : int { NotStarted = 0, Playing = 1, Paused = 2, Over = 3 };

}  // namespace quarn::game
