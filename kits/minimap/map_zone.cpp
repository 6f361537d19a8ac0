/*
 * Holds the zone object last shown and works out its circles anew on each request, so a map
 * follows the zone as it moves and shrinks.
 */
#include "kits/minimap/map_zone.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <cmath>

namespace quarn::minimap {

MapZone& MapZone::of(World& world) {
    if (auto* existing = world.service<MapZone>()) return *existing;
    return world.addService<MapZone>();
}

void MapZone::show(Transform& zone, float nextDiameter) {
    zone_ = &zone;
    nextDiameter_ = nextDiameter;
}

std::optional<ZoneOnMap> MapZone::current() const {
    const Transform* zone = zone_.get();
    if (!zone || !zone->gameObject().activeInHierarchy()) return std::nullopt;
    const glm::vec3 at = zone->position();
    ZoneOnMap out{{{at.x, at.z}, std::abs(zone->lossyScale().x) * 0.5f}, std::nullopt};
    if (nextDiameter_ > 0) out.next = ZoneCircle{out.now.centre, nextDiameter_ * 0.5f};
    return out;
}

std::optional<glm::vec2> wayIntoZone(glm::vec2 from, const ZoneCircle& zone) {
    const glm::vec2 offset = from - zone.centre;
    const float distance = glm::length(offset);
    if (distance <= zone.radius) return std::nullopt;
    // The early return leaves only distances above the radius, so this never divides by zero: 50 m
    // from the centre of a 20 m circle, the offset is scaled by 0.4.
    return zone.centre + offset * (zone.radius / distance);
}

}  // namespace quarn::minimap
