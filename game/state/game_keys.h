#pragma once
// The names of the persistent keys. A value's storage key is its declared name, spelled as declared.
#include <string_view>

namespace quarn::game {

enum class GameMode : int { Campaign = 0, BattleRoyale = 1 };

enum class PlayerStat : int {
    Kills, Deaths, Gamewin, Gameloss, GamePlayed, BestWeapon, Playername, PlayerRank, HeadShots, LongShots,
    DoubleKill, TripleKill, ExplosionKill, KnifeKill, Sucide, AssistKill, PlayTime, PlayerXp
};

enum class GameKey : int {
    defaultkey, Sound, Music, Dollars, Gold, energy, playerLevel, playerXP, heali, isSavedGame, playerName,
    profileIcon, cutScene, Sensitivity, DifficultyLevel, chestbox, primaryWeapon, secondryWeapon,
    selectedWeaponType, Volume
};

std::string_view keyName(GameKey key);
std::string_view keyName(PlayerStat stat);
std::string_view modeName(GameMode mode);

// Keys that are fixed strings rather than enumeration names.
inline constexpr std::string_view kCurrentLevelKey = "currentLevel";
inline constexpr std::string_view kLevelsClearedKey = "cmp_levelsCleared";
inline constexpr std::string_view kSelectedQualityKey = "SelectedQuality";
inline constexpr std::string_view kEnemySkinKey = "stakey";

}  // namespace quarn::game
