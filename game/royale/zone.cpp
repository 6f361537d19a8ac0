/*
 * Stores the opponents' points, writes the match clock as text and registers both records by field
 * name. The points are not among the registered fields, so SetSafePositions is what fills them.
 */
#include "game/royale/zone.h"

#include "engine/core/log.h"
#include "engine/scene/reflection.h"

#include <fmt/format.h>

#include <cmath>

namespace quarn::game {

void Zone::SetSafePositions(std::vector<glm::vec3> positions, Log& log) {
    safePositions = std::move(positions);
    log.info("Length : {}", safePositions.size());
}

// Whole minutes are split off first and the rest is taken modulo 60: 125 seconds gives 2 and 5,
// shown as 02:05.
std::string matchClockText(float seconds) {
    const float minutes = std::floor(seconds / 60);
    return fmt::format("{:02.0f}:{:02.0f}", minutes, std::fmod(seconds, 60.0f));
}

namespace {
const bool registered = [] {
    reflectRecord<Zone>("Zone")
        .field("name", &Zone::name)
        .field("StartTimeSeconds", &Zone::StartTimeSeconds)
        .field("size", &Zone::size)
        .field("isStarted", &Zone::isStarted)
        .field("sentAlert", &Zone::sentAlert);
    reflectRecord<BattleRoyalStats>("BattleRoyalStats")
        .field("Timer", &BattleRoyalStats::Timer)
        .field("SafeZoneStatus", &BattleRoyalStats::SafeZoneStatus)
        .field("CurrentZone", &BattleRoyalStats::CurrentZone);
    return true;
}();
}  // namespace

}  // namespace quarn::game
