/*
 * Maps a fight's result to a fixed lowercase word; a value outside the enum reads "lost".
 */
#include "game/mission/fight_end.h"

namespace quarn::game {

const char* fightResultName(FightResult result) {
    switch (result) {
        case FightResult::won: return "won";
        case FightResult::lost: return "lost";
        case FightResult::time: return "time";
    }
    return "lost";
}

}  // namespace quarn::game
