/*
 * Draws one panel in two forms, a heading-up minimap or a north-up full map, with open_ choosing
 * between them. Update turns the button or a finished tap into ToggleFullMap, which swaps the
 * panel's layout, and populate paints whichever form is on. Each form builds a MapView and puts
 * the ground, zones and markers through it, so they agree on where a world point lands.
 */
#include "kits/minimap/minimap.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_mesh_writer.h"
#include "engine/ui/ui_system.h"
#include "kits/minimap/map_grounds.h"
#include "kits/minimap/map_markers.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::minimap {

namespace {

// Initialising this constant runs the registration; the value itself carries nothing. The strings
// are separate from the member names, so renaming a member does not rename its field.
const bool registered = [] {
    reflectComponent<Minimap>("Minimap")
        .inherits<MapPanel>()
        .field("range", &Minimap::range)
        .field("round", &Minimap::round)
        .field("rimWidth", &Minimap::rimWidth)
        .field("rimColor", &Minimap::rimColor)
        .field("fullMapButton", &Minimap::fullMapButton)
        .field("fullMapSize", &Minimap::fullMapSize)
        .field("fullMapOffset", &Minimap::fullMapOffset)
        .field("fullMapPadding", &Minimap::fullMapPadding)
        .field("unmappedRange", &Minimap::unmappedRange)
        .method("ToggleFullMap", &Minimap::ToggleFullMap);
    return true;
}();

constexpr int kWindowCorners = 48;  // the round window's outline
constexpr float kCloseMark = 22;    // canvas units across the full map's close cross

UiRect inset(const UiRect& rect, float by) {
    // Clamped at zero, so a margin wider than half a side collapses that axis onto the centre
    // instead of turning the rectangle inside out: 100 by 30 inset by 20 becomes 60 by 0.
    const glm::vec2 room = glm::max(rect.size - glm::vec2(2 * by), glm::vec2(0));
    return {rect.center() - room * 0.5f, room};
}

}  // namespace

MapView Minimap::viewFor(const UiRect& rect, const Transform& centre) const {
    const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
    // The range spans half the shorter side: a 200 by 160 panel with range 50 gets 80 / 50 = 1.6
    // units a metre. Without a positive range the scale is 0 and the view cannot be inverted, so
    // callers check the range first.
    return {onGround(centre.position()), rect.center(), groundHeading(centre), range > 0 ? radius / range : 0};
}

MapView Minimap::fullMapView(const UiRect& rect) const {
    const UiRect inner = inset(rect, fullMapPadding);
    const MapGrounds* grounds = world().service<MapGrounds>();
    if (const GroundImage* ground = grounds ? grounds->current() : nullptr) {
        // At least a metre each way, so an empty focus area still gives a finite scale below.
        const glm::vec2 shown = glm::max(ground->focusMax - ground->focusMin, glm::vec2(1));
        // The smaller ratio fits the whole area: 300 by 200 metres in 540 by 540 units takes 1.8
        // rather than 2.7, leaving bands above and below.
        const float scale = std::min(inner.size.x / shown.x, inner.size.y / shown.y);
        return {(ground->focusMin + ground->focusMax) * 0.5f, inner.center(), {0, 1}, scale};
    }
    const Transform* player = target.get();
    const float half = std::min(inner.size.x, inner.size.y) * 0.5f;
    return {player ? onGround(player->position()) : glm::vec2(0), inner.center(), {0, 1}, half / std::max(unmappedRange, 1.0f)};
}

// The point is an offset from the panel's centre, not a panel position. Scaling both axes by the
// same factor keeps its direction: on a square panel with rimDistance 60, (90, 30) becomes (60,
// 20). Reach exceeds a rimDistance of at least 0 by then, so the division holds.
bool Minimap::keepInside(glm::vec2& point, float rimDistance) const {
    const float reach = round ? glm::length(point) : std::max(std::abs(point.x), std::abs(point.y));
    if (reach <= rimDistance) return false;
    point *= rimDistance / reach;
    return true;
}

std::vector<glm::vec2> Minimap::window(glm::vec2 centre, float half) const {
    // Both shapes run counter-clockwise with y up, the order the clip outline requires.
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
    // Measured from the panel's outer edge, so a marker pulled in overlaps the rim but does not
    // cross the edge: side 160 and markerSize 12 give 74. A panel smaller than a marker gives 0,
    // which puts markers at the centre.
    const float rimDistance = std::max(0.0f, std::min(rect.size.x, rect.size.y) * 0.5f - markerSize * 0.5f);
    for (const Ref<MapMarker>& ref : markers->all()) {
        MapMarker* marker = ref.get();
        if (!marker || !marker->shown) continue;
        // Relative to the centre for keepInside; the centre is added back after it.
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

// Open, the panel takes the full map's place in the middle of the canvas; closed, it goes back.
void Minimap::ToggleFullMap() {
    auto* layout = gameObject().getComponent<RectTransform>();
    // Checked before open_ flips, so a panel that has no layout to change stays the minimap.
    if (!layout) return;
    open_ = !open_;
    Transform& t = transform();
    if (open_) {
        // Saved before anything below overwrites it, the sibling index included, since closing
        // restores from this copy alone.
        small_ = {layout->anchorMin, layout->anchorMax, layout->pivot, layout->anchoredPosition, layout->sizeDelta,
                  t.siblingIndex()};
        layout->anchorMin = layout->anchorMax = layout->pivot = glm::vec2(0.5f);
        layout->anchoredPosition = fullMapOffset;
        layout->sizeDelta = fullMapSize;
        // Over its neighbours (the crosshair, the hit marker) while it is open.
        if (const Transform* parent = t.parent()) t.setSiblingIndex(int(parent->childCount()) - 1);
    } else {
        layout->anchorMin = small_.anchorMin, layout->anchorMax = small_.anchorMax, layout->pivot = small_.pivot;
        layout->anchoredPosition = small_.anchoredPosition, layout->sizeDelta = small_.sizeDelta;
        t.setSiblingIndex(small_.siblingIndex);
    }
}

// Hidden with the display it belongs to, it comes back as the minimap.
void Minimap::onDisable() {
    // A finger may lift while the panel is disabled and gets no updates; its id left here would
    // count as a press that began on the panel.
    pressing_.clear();
    if (open_) ToggleFullMap();
}

void Minimap::followTaps() {
    const Input* input = world().service<Input>();
    UiSystem* ui = world().service<UiSystem>();
    // The constructor turns raycastTarget off, so taps do nothing until it is switched on; the
    // button works either way.
    if (!input || !ui || !raycastTarget) return;
    bool tapped = false;
    for (const Touch& touch : input->touches()) {
        const bool over = ui->raycast(touch.position) == &gameObject();
        const auto pressed = std::find(pressing_.begin(), pressing_.end(), touch.fingerId);
        // Only a touch that begins on the panel is remembered, so a finger that slides in from
        // elsewhere and lifts here does not toggle the map.
        if (touch.phase == TouchPhase::Began && over) {
            if (pressed == pressing_.end()) pressing_.push_back(touch.fingerId);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            if (pressed == pressing_.end()) continue;
            // Forgotten wherever it lifts, but only a normal end over the panel counts as a tap; a
            // cancelled touch does not.
            pressing_.erase(pressed);
            tapped = tapped || (touch.phase == TouchPhase::Ended && over);
        }
    }
    // One toggle for the whole frame: two fingers lifted together would otherwise open the map and
    // close it again.
    if (tapped) ToggleFullMap();
}

void Minimap::update() {
    const Input* input = world().service<Input>();
    // The button takes precedence over taps, so both in one frame cannot undo each other.
    if (input && input->getButtonDown(fullMapButton)) ToggleFullMap();
    else followTaps();
}

void Minimap::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    if (open_) paintWhole(writer, rect, context);
    else paintSmall(writer, rect, context);
}

void Minimap::paintSmall(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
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
        // Cut at the rim's inner edge, so the ground and zones leave the rim visible.
        const std::vector<glm::vec2> inside = window(c, side * 0.5f - rim);
        ground = paintGround(writer, context, view, inside);
        paintZones(writer, context, view, inside);
    }
    // Painted after the ground and zones to lie over them, and outlined only when there is a
    // ground behind.
    for (const MarkerPlacement& placed : placements(rect)) paintMarker(writer, context, placed.marker->kind, placed.point, ground);
    // The player's arrow always points up: the panel turns instead.
    paintArrow(writer, context, c, {0, 1}, ground);
}

void Minimap::paintWhole(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    const UvRect& white = context.sprites.find("white").uv;
    writer.setShapeColor(rimColor);
    writer.rect(rect, white);
    // Opaque whatever the panel colour's alpha, so the scene does not show through the full map.
    writer.setShapeColor(panelColor.withAlpha(1));
    writer.rect(inset(rect, std::min(rimWidth, rect.size.x * 0.5f)), white);

    const UiRect inner = inset(rect, fullMapPadding);
    const glm::vec2 lo = inner.min, hi = inner.max();
    const std::vector<glm::vec2> clip = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const MapView view = fullMapView(rect);
    const bool ground = paintGround(writer, context, view, clip);
    paintZones(writer, context, view, clip);

    // Here a marker outside the ground's rectangle is dropped, not pulled to the edge as on the
    // minimap. Only its middle is tested, so one on the border reaches half its size into the
    // padding.
    const auto within = [&](glm::vec2 p) { return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y; };
    if (const MapMarkers* markers = world().service<MapMarkers>())
        for (const Ref<MapMarker>& ref : markers->all()) {
            const MapMarker* marker = ref.get();
            if (!marker || !marker->shown) continue;
            const glm::vec2 p = view.toPanel(onGround(marker->transform().position()));
            if (within(p)) paintMarker(writer, context, marker->kind, p, ground);
        }
    if (const Transform* player = target.get()) {
        const glm::vec2 p = view.toPanel(onGround(player->position()));
        // North stays up in this form, so the arrow turns with the player's heading instead of the
        // map.
        if (within(p)) paintArrow(writer, context, p, view.toPanelDirection(groundHeading(*player)), true);
    }

    // A cross in the corner says a tap closes it.
    const glm::vec2 mark = hi - glm::vec2(kCloseMark * 0.5f + 6);
    const glm::vec2 a{kCloseMark * 0.5f, kCloseMark * 0.5f}, b{kCloseMark * 0.5f, -kCloseMark * 0.5f};
    // Both wide strokes go down before either narrow one, or the second stroke's outline would cut
    // across the first at the crossing. With lineWidth 3 the outline is 7 wide and shows 2 units
    // on each side.
    for (const auto& [colour, width] : {std::pair{outlineColor, lineWidth + 4}, std::pair{arrowColor, lineWidth}}) {
        writer.setShapeColor(colour);
        paintLine(writer, context, mark - a, mark + a, width);
        paintLine(writer, context, mark - b, mark + b, width);
    }
}

}  // namespace quarn::minimap
