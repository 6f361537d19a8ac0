/*
 * Draws the minimap from back to front: rim, inside, markers, then the target's arrow. For each
 * shown marker, placements takes the offset from the target on the ground plane, turns it so the
 * target's heading points up, scales it so that range spans half the panel's shorter side, and
 * pulls it in if it lies too far out. The resulting points are in the space of the rectangle
 * passed in, so populate draws them as they are.
 */
#include "kits/minimap/minimap.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_mesh_writer.h"
#include "kits/minimap/map_markers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarn::minimap {

namespace {

const bool registered = [] {
    reflectComponent<Minimap>("Minimap")
        .inherits<Graphic>()
        .field("target", &Minimap::target)
        .field("range", &Minimap::range)
        .field("round", &Minimap::round)
        .field("markerSize", &Minimap::markerSize)
        .field("arrowSize", &Minimap::arrowSize)
        .field("rimWidth", &Minimap::rimWidth)
        .field("panelColor", &Minimap::panelColor)
        .field("rimColor", &Minimap::rimColor)
        .field("arrowColor", &Minimap::arrowColor)
        .field("enemyColor", &Minimap::enemyColor)
        .field("objectiveColor", &Minimap::objectiveColor);
    return true;
}();

// The target's heading on the ground: its forward direction with the height taken out.
glm::vec2 groundHeading(const Transform& t) {
    const glm::vec3 f = t.forward();
    const glm::vec2 flat{f.x, f.z};
    const float length = glm::length(flat);
    // Looking straight up or down leaves almost no ground direction to normalise, so +z stands in
    // for the heading.
    return length > 1e-5f ? flat / length : glm::vec2(0, 1);
}

// Takes at most four corners, the size of the array below. All of them sample the middle of the
// white sprite, which leaves a flat fill in the current shape colour.
void solidPolygon(UiMeshWriter& writer, const UvRect& white, std::span<const glm::vec2> corners) {
    std::array<UiPoint, 4> points;
    const glm::vec2 uv = white.at({0.5f, 0.5f});
    for (std::size_t i = 0; i < corners.size(); ++i) points[i] = {corners[i], uv};
    writer.polygon(std::span<const UiPoint>(points.data(), corners.size()));
}

}  // namespace

glm::vec2 Minimap::panelPoint(glm::vec3 where, const Transform& centre, float scale) const {
    const glm::vec3 origin = centre.position();
    const glm::vec2 offset{where.x - origin.x, where.z - origin.z};
    const glm::vec2 ahead = groundHeading(centre);
    // This is ahead turned a quarter clockwise. For a target facing +x, ahead is (1, 0) and right
    // is (0, -1), so a marker 10 metres further along x comes out as (0, 10), straight up.
    const glm::vec2 right{ahead.y, -ahead.x};
    return glm::vec2(glm::dot(offset, right), glm::dot(offset, ahead)) * scale;
}

bool Minimap::keepInside(glm::vec2& point, float rimDistance) const {
    // A round panel limits the distance from the centre, a square one the larger of the two axes.
    // Scaling both coordinates keeps the direction: on a square with rimDistance 94, the point
    // (188, 50) becomes (94, 25). A point at the centre returns early as long as rimDistance is
    // not negative, so reach is not zero in the division.
    const float reach = round ? glm::length(point) : std::max(std::abs(point.x), std::abs(point.y));
    if (reach <= rimDistance) return false;
    point *= rimDistance / reach;
    return true;
}

std::vector<MarkerPlacement> Minimap::placements(const UiRect& rect) const {
    std::vector<MarkerPlacement> out;
    const Transform* centre = target.get();
    const MapMarkers* markers = world().service<MapMarkers>();
    // A range of zero would divide by zero in the scale, and a negative one would mirror the map.
    if (!centre || !markers || range <= 0) return out;
    const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
    const float scale = radius / range;
    // A 200 unit panel with range 50 has radius 100 and scale 2. Markers 12 units wide then stop
    // at 94, so onRim already begins beyond 47 metres on a round panel, a little short of the
    // range.
    const float rimDistance = std::max(0.0f, radius - markerSize * 0.5f);
    for (const Ref<MapMarker>& ref : markers->all()) {
        MapMarker* marker = ref.get();
        if (!marker || !marker->shown) continue;
        MarkerPlacement placed{marker, panelPoint(marker->transform().position(), *centre, scale)};
        // The point must still be relative to the panel's centre here; the centre is added only
        // afterwards.
        placed.onRim = keepInside(placed.point, rimDistance);
        placed.point += rect.center();
        out.push_back(placed);
    }
    return out;
}

void Minimap::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    const float side = std::min(rect.size.x, rect.size.y);
    const glm::vec2 c = rect.center();
    const UiRect panel{c - glm::vec2(side * 0.5f), glm::vec2(side)};
    const UvRect& white = context.sprites.find("white").uv;
    const UvRect& disc = context.sprites.find(round ? "circle" : "white").uv;

    // The rim is the whole panel in its colour, with the inside drawn over it.
    const float rim = std::clamp(rimWidth, 0.0f, side * 0.5f);
    writer.setShapeColor(rimColor);
    writer.rect(panel, disc);
    writer.setShapeColor(panelColor);
    // The rim was clamped to half the side, so this size does not drop below zero however wide
    // rimWidth is.
    writer.rect({panel.min + glm::vec2(rim), panel.size - glm::vec2(2 * rim)}, disc);

    const float half = markerSize * 0.5f;
    const UvRect& dot = context.sprites.find("circle").uv;
    for (const MarkerPlacement& placed : placements(rect)) {
        const glm::vec2 p = placed.point;
        if (placed.marker->kind == MarkerKind::Objective) {
            writer.setShapeColor(objectiveColor);
            const glm::vec2 diamond[4] = {{p.x, p.y - half}, {p.x + half, p.y}, {p.x, p.y + half}, {p.x - half, p.y}};
            solidPolygon(writer, white, diamond);
        } else {
            writer.setShapeColor(enemyColor);
            writer.rect({p - glm::vec2(half), glm::vec2(markerSize)}, dot);
        }
    }

    // The target's arrow, always pointing up: the panel turns instead.
    const float a = arrowSize * 0.5f;
    writer.setShapeColor(arrowColor);
    // With arrowSize 18, a is 9: the tip lies 9 units above the centre and the two base corners
    // 6.3 below it and 6.3 to either side.
    const glm::vec2 arrow[3] = {{c.x, c.y + a}, {c.x - a * 0.7f, c.y - a * 0.7f}, {c.x + a * 0.7f, c.y - a * 0.7f}};
    solidPolygon(writer, white, arrow);
}

}  // namespace quarn::minimap
