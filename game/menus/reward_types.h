#pragma once
// What a rewarded video reports, and the kinds of reward a screen can ask one for.
namespace quarn::game {

enum class RewardVideoResults : int { Completed = 0, Skipped = 1, Failed = 2 };
enum class RewardType : int { Cash = 0, Gold = 1, Coins = 2, Grenades = 3 };

}  // namespace quarn::game
