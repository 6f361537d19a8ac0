#include "kits/minimap/minimap.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_mesh_writer.h"
#include "kits/minimap/map_markers.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::minimap {

namespace {

const bool registered = [] {
    reflectComponent<Minimap>("Minimap")
        .inherits<MapPanel>()
        .field("range", &Minimap::range)
        .field("round", &Minimap::round)
        .field("rimWidth", &Minimap::rimWidth)
        .field("rimColor", &Minimap::rimColor)
        .field("fullMap", &Minimap::fullMap)
        .field("fullMapButton", &Minimap::fullMapButton)
        .method("ToggleFullMap", &Minimap::ToggleFullMap);
    return true;
}();

constexpr int kWindowCorners = 48;  // the round window's outline

}  // namespace

MapView Minimap::viewFor(const UiRect& rect, const Transform& centre) const {
    const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
    return {onGround(centre.position()), rect.center(), groundHeading(centre), range > 0 ? radius / range : 0};
}

bool Minimap::keepInside(glm::vec2& point, float rimDistance) const {
    const float reach = round ? glm::length(point) : std::max(std::abs(point.x), std::abs(point.y));
    if (reach <= rimDistance) return false;
    point *= rimDistance / reach;
    return true;
}

std::vector<glm::vec2> Minimap::window(glm::vec2 centre, float half) const {
    if (!round) return {centre + glm::vec2(-half, -half), centre + glm::vec2(half, -half), centre + glm::vec2(half, half),
                        centre + glm::vec2(-half, half)};
    std::vector<glm::vec2> outline;
    for (int i = 0; i < kWindowCorners; ++i) {
        const float a = glm::two_pi<float>() * float(i) / kWindowCorners;
        outline.push_back(centre + half * glm::vec2(std::cos(a), std::sin(a)));
    }
    return outline;
}

std::vector<MarkerPlacement> Minimap::placements(const UiRect& rect) const {
    std::vector<MarkerPlacement> out;
    const Transform* centre = target.get();
    const MapMarkers* markers = world().service<MapMarkers>();
    if (!centre || !markers || range <= 0) return out;
    const MapView view = viewFor(rect, *centre);
    const float rimDistance = std::max(0.0f, std::min(rect.size.x, rect.size.y) * 0.5f - markerSize * 0.5f);
    for (const Ref<MapMarker>& ref : markers->all()) {
        MapMarker* marker = ref.get();
        if (!marker || !marker->shown) continue;
        MarkerPlacement placed{marker, view.toPanel(onGround(marker->transform().position())) - view.panelCentre};
        placed.onRim = keepInside(placed.point, rimDistance);
        placed.point += view.panelCentre;
        out.push_back(placed);
    }
    return out;
}

std::optional<WayLine> Minimap::way(const UiRect& rect) const {
    const Transform* centre = target.get();
    if (!centre || range <= 0) return std::nullopt;
    return wayIn(viewFor(rect, *centre));
}

void Minimap::ToggleFullMap() {
    if (GameObject* map = fullMap.get()) map->setActive(!map->activeSelf());
}

void Minimap::update() {
    if (!fullMap) return;
    const Input* input = world().service<Input>();
    if (input && input->getButtonDown(fullMapButton)) ToggleFullMap();
}

void Minimap::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    const float side = std::min(rect.size.x, rect.size.y);
    const glm::vec2 c = rect.center();
    const UiRect panel{c - glm::vec2(side * 0.5f), glm::vec2(side)};
    const UvRect& disc = context.sprites.find(round ? "circle" : "white").uv;

    // The rim is the whole panel in its colour, with the inside drawn over it.
    const float rim = std::clamp(rimWidth, 0.0f, side * 0.5f);
    writer.setShapeColor(rimColor);
    writer.rect(panel, disc);
    writer.setShapeColor(panelColor);
    writer.rect({panel.min + glm::vec2(rim), panel.size - glm::vec2(2 * rim)}, disc);

    const Transform* centre = target.get();
    bool ground = false;
    if (centre && range > 0) {
        const MapView view = viewFor(rect, *centre);
        const std::vector<glm::vec2> inside = window(c, side * 0.5f - rim);
        ground = paintGround(writer, context, view, inside);
        paintZones(writer, context, view, inside);
    }
    for (const MarkerPlacement& placed : placements(rect)) paintMarker(writer, context, placed.marker->kind, placed.point, ground);
    // The player's arrow always points up: the panel turns instead.
    paintArrow(writer, context, c, {0, 1}, ground);
}

}  // namespace quarn::minimap
