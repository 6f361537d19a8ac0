#pragma once
// What the autoplay bot does in a battle royale besides fighting: it keeps inside the safe zone and
// makes for the next one before the wall closes, and it takes the loot it sees that it can use (a
// better weapon, rounds for the one in hand, first aid when hurt) with the context button, stepping
// aside for what lies by its way. The zone is known as a player knows it from the wall and the
// warnings; loot only where its eyes have reached it.
#include "app/autoplay/bot_view.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <vector>

namespace quarn {
class World;
}

namespace quarn::game {
class BattleRoyaleManager;
}

namespace quarn::app::autoplay {

class BotHands;

class BotRoyale {
public:
    BotRoyale(World& world, BotHands& hands, BotView& view) : world_(world), hands_(hands), view_(view) {}

    // Whether a match is under way: the player has landed and the zone shows.
    bool inMatch() const;
    // Where to go first: into the zone the bot must stand in (the next one once its shrink nears),
    // when it stands outside it, a stage of the way in at a time; nothing when it is inside or no
    // match runs.
    std::optional<glm::vec3> zoneGoal(const OwnView& own) const;
    // Whether a threat seen or heard there is worth the walk: inside the zone, and near (a match has
    // fights all over the island).
    bool worthChasing(const OwnView& own, glm::vec3 threat) const;
    // Whether the wall's damage reaches the bot where it stands now.
    bool outsideWall(const OwnView& own) const;
    // Whether a place is one the bot may go to: inside the zone it must stand in (anywhere outside a match).
    bool keepsInZone(glm::vec3 place) const;
    // Whether every gun carried is out of rounds, as the HUD's counters show it.
    bool outOfRounds(const OwnView& own) const;
    // The nearest pickup in view worth taking, inside the zone; out of rounds, the nearest worth
    // taking that it has seen, however far.
    std::optional<glm::vec3> lootGoal(const OwnView& own);
    // A pickup worth taking seen close beside the way it walks to `goal`: worth the few steps aside.
    std::optional<glm::vec3> lootOnTheWay(const OwnView& own, glm::vec3 goal);
    // Takes a wanted pickup within reach: true while it does (it stands and `lookAt` says where to
    // turn so the crosshair rests on it; the context button is tapped once it shows the pickup).
    bool takeLoot(const OwnView& own, glm::vec3& lookAt);

private:
    struct Zone {
        glm::vec3 centre{0};
        float radius = 0;
    };
    game::BattleRoyaleManager* match() const;
    // The zone the bot must be inside: the current wall, or the next one from its warning on (sooner
    // for a long walk in from `from`).
    std::optional<Zone> zoneToStandIn(glm::vec3 from) const;
    std::optional<Zone> wall() const;
    enum class Known { InSight, SeenBefore, WithinReach };
    std::optional<glm::vec3> nearestWanted(const OwnView& own, float reach, Known known);
    // Counts a walk started to a pickup; false once it has had its walks.
    bool walkTo(glm::vec3 loot);
    bool givenUp(glm::vec3 at) const;
    bool seenBefore(glm::vec3 at) const;

    World& world_;
    BotHands& hands_;
    BotView& view_;
    struct Loot {
        double nextTapAt = 0;
        std::optional<glm::vec3> taking;  // the pickup being taken, and since when
        double takingSince = 0;
        std::vector<glm::vec3> givenUp;
        std::vector<glm::vec3> seen;  // pickups once in plain sight
        std::map<std::pair<long, long>, int> walksTo;  // walks started to each pickup, by its place in tenths of metres
    } loot_;
};

}  // namespace quarn::app::autoplay
