/*
 * Turns the ground picture, the zone circles, the way into the zone, the markers and the player's
 * arrow into polygons for the UI writer, all in panel coordinates that MapView derives from world
 * ones. The ground, rings and way are cut to a convex outline; markers, plain lines and the arrow
 * are written whole. Flat shapes sample the middle of the atlas's white sprite, so the ground,
 * which sets its own texture, has to hand the atlas back before they draw. Colour is writer state
 * too: rings and plain lines take whichever was set last.
 */
#include "kits/minimap/map_panel.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_mesh_writer.h"
#include "kits/minimap/map_grounds.h"
#include "kits/minimap/map_zone.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace quarn::minimap {

namespace {

// Initialising this constant is what runs the registration, before the panel type is looked up by
// name; the value itself carries nothing.
const bool registered = [] {
    reflectComponent<MapPanel>("MapPanel")
        .inherits<Graphic>()
        .field("target", &MapPanel::target)
        .field("markerSize", &MapPanel::markerSize)
        .field("arrowSize", &MapPanel::arrowSize)
        .field("lineWidth", &MapPanel::lineWidth)
        .field("panelColor", &MapPanel::panelColor)
        .field("arrowColor", &MapPanel::arrowColor)
        .field("enemyColor", &MapPanel::enemyColor)
        .field("objectiveColor", &MapPanel::objectiveColor)
        .field("zoneColor", &MapPanel::zoneColor)
        .field("nextZoneColor", &MapPanel::nextZoneColor)
        .field("wayColor", &MapPanel::wayColor)
        .field("outlineColor", &MapPanel::outlineColor);
    return true;
}();

constexpr float kSegmentLength = 10;  // canvas units of a circle's segment, and of a dash
constexpr int kFewestSegments = 32, kMostSegments = 720;
constexpr float kWayDash = 9, kWayGap = 6;
constexpr float kOutline = 2;  // canvas units of outline round a marker or the arrow

// Touching boxes count as overlapping, so a shape lying right on the clip's border still goes on
// to the exact cut.
struct Box {
    glm::vec2 min{0}, max{0};
    bool overlaps(const Box& o) const { return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y; }
};

// Needs at least one point, because the first one seeds both corners. `position` lets the same
// code read UI points and bare vectors.
template <class Points, class Position>
Box boxOf(const Points& points, Position position) {
    Box b{position(points[0]), position(points[0])};
    for (const auto& p : points) b.min = glm::min(b.min, position(p)), b.max = glm::max(b.max, position(p));
    return b;
}

// Outward normal of the clip's edge i and its offset: inside is dot(normal, p) <= offset.
std::pair<glm::vec2, float> edgeOf(const std::vector<glm::vec2>& clip, std::size_t i) {
    // The normal points outward only if the outline turns from +x towards +y. An edge from (0, 0)
    // to (10, 0) gets normal (0, -10) and offset 0, so points with y >= 0 are inside; wound the
    // other way, the outline would reject its own interior. The normal is as long as the edge, not
    // of unit length.
    const glm::vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
    const glm::vec2 normal{b.y - a.y, a.x - b.x};
    return {normal, glm::dot(normal, a)};
}

// Holds for convex outlines only, where being behind every edge means being inside. Points on the
// border count as inside.
bool inside(const std::vector<glm::vec2>& clip, glm::vec2 p) {
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const auto [normal, offset] = edgeOf(clip, i);
        if (glm::dot(normal, p) > offset) return false;
    }
    return true;
}

// Draws the part of a convex polygon inside the clip.
void paintClipped(UiMeshWriter& writer, UiPolygon polygon, const std::vector<glm::vec2>& clip) {
    if (polygon.size() < 3 || clip.size() < 3) return;
    const auto position = [](const auto& p) -> glm::vec2 {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, UiPoint>) return p.position;
        else return p;
    };
    // A cheap rejection before the tests against each edge.
    if (!boxOf(polygon, position).overlaps(boxOf(clip, position))) return;
    // If all corners are inside a convex clip, so is the whole polygon, and it can go out uncut.
    // Otherwise each edge cuts away what lies beyond it, stopping early once fewer than three
    // corners remain.
    if (!std::all_of(polygon.begin(), polygon.end(), [&](const UiPoint& p) { return inside(clip, p.position); }))
        for (std::size_t i = 0; i < clip.size() && polygon.size() >= 3; ++i) {
            const auto [normal, offset] = edgeOf(clip, i);
            clipPolygon(polygon, normal, offset);
        }
    writer.polygon(polygon);
}

// A straight band of this width from a to b.
UiPolygon band(glm::vec2 a, glm::vec2 b, float width, glm::vec2 uv) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    // Too short to have a direction: dividing by this length would blow up. The empty result is
    // dropped by paintClipped.
    if (length < 1e-4f) return {};
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
    return {{a - side, uv}, {b - side, uv}, {b + side, uv}, {a + side, uv}};
}

UiPolygon solid(std::span<const glm::vec2> corners, glm::vec2 uv) {
    UiPolygon out;
    for (const glm::vec2 c : corners) out.push_back({c, uv});
    return out;
}

// How far along a -> b the segment stays inside the clip before it leaves, 0..1.
float insideUntil(const std::vector<glm::vec2>& clip, glm::vec2 a, glm::vec2 b) {
    float until = 1;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const auto [normal, offset] = edgeOf(clip, i);
        // Both values carry the length of the normal, which cancels in the ratio. With an edge 30
        // units ahead of a way that goes 120 units towards it, the segment is inside up to 0.25.
        // Edges it runs along or away from set no limit.
        const float towards = glm::dot(normal, b - a), room = offset - glm::dot(normal, a);
        if (towards > 0) until = std::min(until, room / towards);
    }
    return std::max(until, 0.0f);
}

}  // namespace

namespace {

std::optional<ZoneOnMap> zoneOf(World& world) {
    // Asks for the service without creating it, so a world that has no zone simply shows none.
    const MapZone* zone = world.service<MapZone>();
    return zone ? zone->current() : std::nullopt;
}

const GroundImage* groundOf(World& world) {
    const MapGrounds* grounds = world.service<MapGrounds>();
    return grounds ? grounds->current() : nullptr;
}

}  // namespace

// Both ends come back in panel coordinates. There is no way to show without a player or a zone, or
// when wayIntoZone finds none from where the player stands.
std::optional<WayLine> MapPanel::wayIn(const MapView& view) const {
    const Transform* player = target.get();
    const std::optional<ZoneOnMap> zone = zoneOf(world());
    if (!player || !zone) return std::nullopt;
    const glm::vec2 at = onGround(player->position());
    const std::optional<glm::vec2> edge = wayIntoZone(at, zone->safe());
    if (!edge) return std::nullopt;
    return WayLine{view.toPanel(at), view.toPanel(*edge)};
}

// False means nothing was drawn, for want of a current picture or a usable clip. True says a
// picture exists, even when the cut below leaves none of it in view.
bool MapPanel::paintGround(UiMeshWriter& writer, const UiDrawContext& context, const MapView& view, const Outline& clip) const {
    const GroundImage* ground = groundOf(world());
    if (!ground || clip.size() < 3) return false;
    UiPolygon polygon;
    for (const glm::vec2 p : clip) polygon.push_back({p, ground->uvAt(view.toWorld(p))});
    // Only the picture itself: its texture repeats beyond its edges.
    const glm::vec2 low = ground->origin, high = ground->origin + ground->extent();
    // The picture's corners in the same turning direction as the clip's, which keeps the normals
    // below pointing outward as long as toPanel does not mirror.
    const std::array<glm::vec2, 4> corners = {view.toPanel(low), view.toPanel({high.x, low.y}), view.toPanel(high),
                                              view.toPanel({low.x, high.y})};
    for (std::size_t i = 0; i < corners.size() && polygon.size() >= 3; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        const glm::vec2 normal{b.y - a.y, a.x - b.x};
        clipPolygon(polygon, normal, glm::dot(normal, a));
    }
    writer.setTexture(ground->texture);
    writer.setShapeColor({1, 1, 1, 1});
    writer.polygon(polygon);
    // What is drawn next takes its uvs from atlas sprites and would otherwise sample the ground
    // picture.
    writer.setTexture(context.atlas.texture());
    return true;
}

void MapPanel::paintRing(UiMeshWriter& writer, const MapView& view, const Outline& clip, glm::vec2 uv,
                         const ZoneCircle& circle, bool dashed) const {
    const glm::vec2 centre = circle.centre;
    const float radius = circle.radius;
    const float around = glm::two_pi<float>() * radius * view.scale;
    // A radius of 50 at a scale of 2 is about 628 units around and gives 62 segments. The lower
    // bound keeps small circles round, the upper one limits the work for huge ones, whose segments
    // then grow longer.
    const int segments = std::clamp(int(around / kSegmentLength), kFewestSegments, kMostSegments);
    const Box clipBox = boxOf(clip, [](glm::vec2 p) { return p; });
    const auto point = [&](int i) {
        const float a = glm::two_pi<float>() * float(i) / float(segments);
        return view.toPanel(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    };
    glm::vec2 from = point(0);
    for (int i = 1; i <= segments; ++i) {
        const glm::vec2 to = point(i);
        // Widened by the line width, since the bare box of a level or upright segment has no
        // thickness and could miss the clip although its band reaches in.
        const Box box{glm::min(from, to) - lineWidth, glm::max(from, to) + lineWidth};
        // Dashes are the odd segments, so a gap is as long as a dash.
        if ((!dashed || i % 2 == 1) && box.overlaps(clipBox)) paintClipped(writer, band(from, to, lineWidth, uv), clip);
        from = to;
    }
}

void MapPanel::paintWay(UiMeshWriter& writer, const MapView& view, const Outline& clip, glm::vec2 uv) const {
    const std::optional<WayLine> way = wayIn(view);
    if (!way) return;
    const glm::vec2 along = way->to - way->from;
    // Ends the way where it leaves the clip, so the arrowhead stays in view when the zone's edge
    // lies outside.
    const float length = glm::length(along) * insideUntil(clip, way->from, way->to);
    // Also catches a way of no length, which could not be normalised below.
    if (length < kWayDash) return;
    const glm::vec2 step = glm::normalize(along);
    writer.setShapeColor(wayColor);
    const float head = lineWidth * 2.5f;
    // With a line width of 2 the head is 5, so a way of 40 units gets dashes at 0-9, 15-24 and
    // 30-35. The head's base lies 8 behind the tip, at 32, and so covers the end of the last dash.
    for (float s = 0; s < length - head; s += kWayDash + kWayGap)
        paintClipped(writer, band(way->from + step * s, way->from + step * std::min(s + kWayDash, length - head), lineWidth, uv), clip);
    const glm::vec2 tip = way->from + step * length, side{-step.y, step.x};
    const glm::vec2 arrow[3] = {tip, tip - step * head * 1.6f + side * head, tip - step * head * 1.6f - side * head};
    paintClipped(writer, solid(arrow, uv), clip);
}

void MapPanel::paintZones(UiMeshWriter& writer, const UiDrawContext& context, const MapView& view, const Outline& clip) const {
    const std::optional<ZoneOnMap> zone = zoneOf(world());
    if (!zone) return;
    const glm::vec2 uv = context.sprites.find("white").uv.at({0.5f, 0.5f});
    // paintRing sets no colour itself, so each ring needs its own set first. The way comes last,
    // on top of both rings.
    writer.setShapeColor(zoneColor);
    paintRing(writer, view, clip, uv, zone->now, false);
    if (zone->next) {
        writer.setShapeColor(nextZoneColor);
        paintRing(writer, view, clip, uv, *zone->next, true);
    }
    paintWay(writer, view, clip, uv);
}

void MapPanel::paintMarker(UiMeshWriter& writer, const UiDrawContext& context, MarkerKind kind, glm::vec2 p,
                           bool outlined) const {
    const UvRect& white = context.sprites.find("white").uv;
    const UvRect& dot = context.sprites.find("circle").uv;
    const glm::vec2 uv = white.at({0.5f, 0.5f});
    const auto shape = [&](float half, Color colour) {
        writer.setShapeColor(colour);
        if (kind == MarkerKind::Objective) {
            const glm::vec2 diamond[4] = {{p.x, p.y - half}, {p.x + half, p.y}, {p.x, p.y + half}, {p.x - half, p.y}};
            writer.polygon(solid(diamond, uv));
        } else {
            writer.rect({p - glm::vec2(half), glm::vec2(half * 2)}, dot);
        }
    };
    const float half = markerSize * 0.5f;
    // The larger shape goes first, leaving a rim once the marker covers it. A diamond's sides run
    // at 45 degrees and move out by only about 0.7 of what its half size gains, so 2.8 more gives
    // a rim of about 2 units, like the circle's.
    if (outlined) shape(half + kOutline * (kind == MarkerKind::Objective ? 1.4f : 1.0f), outlineColor);
    shape(half, kind == MarkerKind::Objective ? objectiveColor : enemyColor);
}

void MapPanel::paintLine(UiMeshWriter& writer, const UiDrawContext& context, glm::vec2 from, glm::vec2 to,
                         float width) const {
    const UiPolygon line = band(from, to, width, context.sprites.find("white").uv.at({0.5f, 0.5f}));
    writer.polygon(line);
}

void MapPanel::paintArrow(UiMeshWriter& writer, const UiDrawContext& context, glm::vec2 at, glm::vec2 direction,
                          bool outlined) const {
    const glm::vec2 uv = context.sprites.find("white").uv.at({0.5f, 0.5f});
    // A direction of almost no length cannot be normalised and falls back to +y.
    const glm::vec2 d = glm::length(direction) > 1e-5f ? glm::normalize(direction) : glm::vec2(0, 1);
    const glm::vec2 side{d.y, -d.x};
    const auto triangle = [&](float a, Color colour) {
        writer.setShapeColor(colour);
        // For `a` of 10 the tip is 10 ahead of `at` and the base corners are 7 behind and 7 to
        // either side, so `at` lies within the arrow rather than at its tip.
        const glm::vec2 corners[3] = {at + d * a, at - d * a * 0.7f - side * a * 0.7f, at - d * a * 0.7f + side * a * 0.7f};
        writer.polygon(solid(corners, uv));
    };
    if (outlined) triangle(arrowSize * 0.5f + kOutline * 1.6f, outlineColor);
    triangle(arrowSize * 0.5f, arrowColor);
}

}  // namespace quarn::minimap
