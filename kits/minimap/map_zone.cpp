#include "kits/minimap/map_zone.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "kits/minimap/map_registry.h"

#include <cmath>

namespace quarn::minimap {

namespace {
const bool registered = [] {
    reflectComponent<MapZone>("MapZone").field("nextDiameter", &MapZone::nextDiameter);
    return true;
}();
}  // namespace

ZoneCircle MapZone::current() const {
    const glm::vec3 at = transform().position();
    return {{at.x, at.z}, std::abs(transform().lossyScale().x) * 0.5f};
}

std::optional<ZoneCircle> MapZone::next() const {
    if (nextDiameter <= 0) return std::nullopt;
    return ZoneCircle{current().centre, nextDiameter * 0.5f};
}

void MapZone::onEnable() { MapRegistry<MapZone>::of(world()).add(*this); }

void MapZone::onDisable() {
    if (auto* zones = world().service<MapRegistry<MapZone>>()) zones->remove(*this);
}

std::optional<glm::vec2> wayIntoZone(glm::vec2 from, const ZoneCircle& zone) {
    const glm::vec2 offset = from - zone.centre;
    const float distance = glm::length(offset);
    if (distance <= zone.radius) return std::nullopt;
    return zone.centre + offset * (zone.radius / distance);
}

}  // namespace quarn::minimap
