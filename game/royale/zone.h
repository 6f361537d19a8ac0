#pragma once
// One stage of a match's shrinking safe zone: when it starts, the size the zone object shrinks to,
// and the points the opponents run to once it does.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace quarn {
class Log;
}

namespace quarn::game {

struct Zone {
    std::string name;
    float StartTimeSeconds = 0;  // on the match clock
    glm::vec3 size{1};           // the zone object's local scale once shrunk; x is the diameter
    bool isStarted = false;
    bool sentAlert = false;

    // Keeps one point per opponent and logs how many there are.
    void SetSafePositions(std::vector<glm::vec3> positions, Log& log);
    glm::vec3 GetSafePoint(int i) const { return safePositions[static_cast<std::size_t>(i)]; }
    // Points exist only for the opponents registered when they were computed.
    bool hasSafePoint(int i) const { return i >= 0 && static_cast<std::size_t>(i) < safePositions.size(); }

private:
    std::vector<glm::vec3> safePositions;
};

// The match's state as three readable lines, for a developer looking at the manager.
struct BattleRoyalStats {
    std::string Timer = "00:00";
    std::string SafeZoneStatus;
    std::string CurrentZone;
};

// The clock as minutes and seconds, both two figures; the seconds are rounded.
std::string matchClockText(float seconds);

}  // namespace quarn::game
