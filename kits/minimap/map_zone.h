#pragma once
// The safe area the maps draw: a circle round the zone's object, whose x scale (in the world) is the
// diameter, and the circle it closes in to next once its owner has announced one. Its owner shows it
// every frame; while the object is inactive or gone the maps draw no zone. One per world, made on
// first use.
#include "engine/core/game_object.h"

#include <glm/glm.hpp>

#include <optional>

namespace quarn {
class World;
}

namespace quarn::minimap {

struct ZoneCircle {
    glm::vec2 centre{0};  // world x, z
    float radius = 0;
};

struct ZoneOnMap {
    ZoneCircle now;
    std::optional<ZoneCircle> next;
    // The circle a player must reach to be safe: the next one once announced, else the current one.
    ZoneCircle safe() const { return next.value_or(now); }
};

class MapZone {
public:
    static MapZone& of(World& world);

    // nextDiameter 0: no next circle announced; it shares the zone's centre.
    void show(Transform& zone, float nextDiameter);
    std::optional<ZoneOnMap> current() const;

private:
    Ref<Transform> zone_;
    float nextDiameter_ = 0;
};

// The nearest point of the circle to a player outside it; none for a player inside.
std::optional<glm::vec2> wayIntoZone(glm::vec2 from, const ZoneCircle& zone);

}  // namespace quarn::minimap
