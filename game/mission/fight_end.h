#pragma once
// How a fight ended, as its end screen shows it, for whoever watches fights from outside the scene
// (the quick start prints it). The watcher adds FightEndReports to the world; fights without one
// report to nobody.
#include "engine/core/event.h"
#include "game/mission/fight_roles.h"
#include "game/state/game_keys.h"

namespace quarn::game {

enum class FightResult { won, lost, time };

struct FightEnd {
    GameMode mode = GameMode::Campaign;
    int level = 0;  // the campaign level played; 0 outside the campaign
    FightResult result = FightResult::won;
    FightSummary summary;
    int reward = 0;       // the total the end screen shows
    double seconds = 0;   // game time from the fight's start to its end call
};

class FightEndReports {
public:
    Event<const FightEnd&> ended;
};

const char* fightResultName(FightResult result);

}  // namespace quarn::game
