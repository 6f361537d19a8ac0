#pragma once
// What the mission controller needs of the parts of a fight it drives. The campaign level, the
// battle-royale match and the in-mission HUD implement these on their
// components; the controller finds them on the objects its fields name and skips absent ones.
#include "game/mission/mp_button_type.h"

#include <array>
#include <functional>

namespace quarn {
class Transform;
}

namespace quarn::game {

// The campaign level being played: its kill and objective tally.
class CampaignLevel {
public:
    virtual ~CampaignLevel() = default;
    virtual void EnemyKilled(Transform* enemy, bool isHeadShot) = 0;
    virtual void ObjectiveComplete() = 0;
    virtual int totalEnemies() const = 0;
    virtual int killCount() const = 0;
    // Tells the HUD's counters the tally as it stands (they follow it from then on); a level
    // without a counter to tell leaves it.
    virtual void announceCounts() {}
};

// The campaign's level manager: which level record is current.
class CampaignLevels {
public:
    virtual ~CampaignLevels() = default;
    virtual CampaignLevel* currentLevel() = 0;
    // How many levels the campaign has; the level after the last one does not exist.
    virtual int levelCount() const = 0;
};

// The battle-royale match controller.
class RoyaleMatch {
public:
    virtual ~RoyaleMatch() = default;
    virtual void EnemyKilled(Transform* enemy, bool isHeadShot, bool killedByPlayer) = 0;
    // The match's own counts, for its end screen: the player's kills, the player's place among all
    // the fighters (1 is the last one standing) and how many fighters began.
    virtual int playerKills() const = 0;
    virtual int placement() const = 0;
    virtual int fighterCount() const = 0;
};

// The six values an end screen shows, in the order the HUD takes them.
struct FightSummary {
    int enemiesKilled = 0, enemiesReward = 0, headShots = 0, headshotsReward = 0, healthRemaining = 0,
        healthBonusReward = 0;
    friend bool operator==(const FightSummary&, const FightSummary&) = default;
};

// What an end screen adds up: the kill, head-shot and health rewards.
inline int rewardTotal(const FightSummary& s) { return s.enemiesReward + s.headshotsReward + s.healthBonusReward; }

// A lost fight shows no health below zero, and so no negative health bonus.
inline FightSummary withoutNegativeHealth(FightSummary s) {
    if (s.healthRemaining < 0) s.healthRemaining = s.healthBonusReward = 0;
    return s;
}

// The in-mission HUD and its end screens.
class MissionHud {
public:
    virtual ~MissionHud() = default;
    virtual void updateEnemies(int totalEnemies, int remainingEnemies) = 0;
    virtual void UpdateHealth(int health) = 0;
    virtual void MissionComplete(const FightSummary& summary) = 0;
    virtual void GameOver(const FightSummary& summary) = 0;
};

// The HUD's context button: offers one kind of action and runs it when pressed.
class ContextButton {
public:
    virtual ~ContextButton() = default;
    virtual void SwitchButton(MpButtonType type, std::function<void()> toPerform) = 0;
    // Leaves the button alone when it offers another kind.
    virtual void HideButton(MpButtonType type) = 0;
};

// A plane level's mounted launcher, on the level's root: its crosshair goes off once the level is won.
class LauncherCrosshair {
public:
    virtual ~LauncherCrosshair() = default;
    virtual void setCrosshairShown(bool shown) = 0;
};

}  // namespace quarn::game
