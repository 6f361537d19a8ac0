#include "app/soak/soak_rotation.h"

#include <algorithm>

namespace quarn::app {

namespace {

using game::GameMode;

constexpr int kReplayedLevel = 3;
constexpr int kQuitLevel = 6;
constexpr int kLevelsPerMatch = 2;   // a match after every second level
constexpr int kDoubleMatchAfter = 3;  // the match after this level is played twice

bool same(const PlayRequest& a, const PlayRequest& b) { return a.mode == b.mode && a.level == b.level; }

// One round of the rotation: each level, with its extras, then a match after every second level.
std::vector<SoakFight> round(int levels) {
    std::vector<SoakFight> fights;
    const SoakFight match{{GameMode::BattleRoyale, 0}};
    for (int level = 1; level <= levels; ++level) {
        fights.push_back({{GameMode::Campaign, level}, level == kQuitLevel});
        if (level == kReplayedLevel) fights.push_back({{GameMode::Campaign, level}});
        if (level % kLevelsPerMatch == 0 || level == levels) fights.push_back(match);
        if (level == kDoubleMatchAfter) fights.push_back(match), fights.push_back(match);
    }
    return fights;
}

}  // namespace

SoakRotation::SoakRotation(int levels) : round_(round(std::max(1, levels))) {}

SoakFight SoakRotation::at(int n) const { return round_[std::size_t(n) % round_.size()]; }

std::string SoakRotation::buttonAfter(int n, bool won) const {
    const SoakFight now = at(n), next = at(n + 1);
    if (same(now.play, next.play)) return won && now.play.mode == GameMode::BattleRoyale ? "Next" : "Replay";
    const bool nextLevel = now.play.mode == GameMode::Campaign && next.play.mode == GameMode::Campaign &&
                           next.play.level == now.play.level + 1;
    return won && nextLevel ? "Next" : "Home";
}

}  // namespace quarn::app
