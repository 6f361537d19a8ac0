/*
 * Holds the spelling of each key, statistic and mode, and hands it out in two ways: through the
 * lookup functions, and through reflection tables registered during static initialisation. Both
 * draw key and statistic names from the same two arrays, indexed by the enumerators' integer
 * values, so the arrays and the enums in the header must change together.
 */
#include "game/state/game_keys.h"

#include "engine/scene/reflection.h"

#include <array>

namespace quarn::game {

namespace {

// The position is the link to PlayerStat: HeadShots has value 8 and so reads entry 8. The size is
// written out, so a forgotten last name would still compile and leave an empty view.
constexpr std::array<std::string_view, 18> kStatNames = {
    "Kills", "Deaths", "Gamewin", "Gameloss", "GamePlayed", "BestWeapon", "Playername", "PlayerRank", "HeadShots",
    "LongShots", "DoubleKill", "TripleKill", "ExplosionKill", "KnifeKill", "Sucide", "AssistKill", "PlayTime",
    "PlayerXp"};

constexpr std::array<std::string_view, 20> kKeyNames = {
    "defaultkey", "Sound", "Music", "Dollars", "Gold", "energy", "playerLevel", "playerXP", "heali", "isSavedGame",
    "playerName", "profileIcon", "cutScene", "Sensitivity", "DifficultyLevel", "chestbox", "primaryWeapon",
    "secondryWeapon", "selectedWeaponType", "Volume"};

// Casts each array index to the enum, which works only while the enumerators count up from 0
// without gaps.
template <class E, std::size_t N>
void reflectNames(const char* name, const std::array<std::string_view, N>& names) {
    std::vector<std::pair<std::string, E>> values;
    for (std::size_t i = 0; i < N; ++i) values.emplace_back(std::string(names[i]), static_cast<E>(i));
    reflectEnum<E>(name, std::move(values));
}

const bool registered = [] {
    reflectNames<GameKey>("GameKey", kKeyNames);
    reflectNames<PlayerStat>("PlayerStat", kStatNames);
    reflectEnum<GameMode>("GameMode", {{"Campaign", GameMode::Campaign}, {"BattleRoyale", GameMode::BattleRoyale}});
    return true;
}();

}  // namespace

// Since the name is also the storage key, respelling an entry makes values saved under the old
// spelling unreachable. A value outside the enum makes at() throw std::out_of_range.
std::string_view keyName(GameKey key) { return kKeyNames.at(static_cast<std::size_t>(key)); }
std::string_view keyName(PlayerStat stat) { return kStatNames.at(static_cast<std::size_t>(stat)); }
// Any value other than BattleRoyale gives "Campaign".
std::string_view modeName(GameMode mode) { return mode == GameMode::BattleRoyale ? "BattleRoyale" : "Campaign"; }

}  // namespace quarn::game
