#pragma once
// Where an in-game loading screen leads: the menu (scene 1) or the fight (scene 2).
namespace quarn::game {

enum class LoadingScreen : int { MainMenu = 0, GamePlay = 1 };

inline constexpr int kStartupScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kGameplayScene = 2;

}  // namespace quarn::game
