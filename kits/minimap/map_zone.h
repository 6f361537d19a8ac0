#pragma once
// A safe area the maps draw: a circle round its object, whose x scale (in the world) is the diameter,
// and the circle it closes in to next, when its owner has announced one. The maps also show the way
// into it to a player outside.
#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <optional>

namespace quarn::minimap {

struct ZoneCircle {
    glm::vec2 centre{0};  // world x, z
    float radius = 0;
    bool contains(glm::vec2 p) const { return glm::distance(p, centre) <= radius; }
};

class MapZone : public Component {
public:
    float nextDiameter = 0;  // 0: no next circle announced; it shares the zone's centre

    ZoneCircle current() const;
    std::optional<ZoneCircle> next() const;
    // The circle a player must reach to be safe: the next one once announced, else the current one.
    ZoneCircle safe() const { return next().value_or(current()); }

    void onEnable() override;
    void onDisable() override;
};

// The nearest point of the circle to a player outside it; none for a player inside.
std::optional<glm::vec2> wayIntoZone(glm::vec2 from, const ZoneCircle& zone);

}  // namespace quarn::minimap
