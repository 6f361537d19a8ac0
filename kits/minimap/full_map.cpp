/*
 * Draws the full map panel back to front: background, ground, zones, markers and last the player's
 * arrow. A single MapView from viewFor turns world positions into panel positions for all the
 * layers, which keeps them lined up.
 */
#include "kits/minimap/full_map.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_mesh_writer.h"
#include "kits/minimap/map_grounds.h"
#include "kits/minimap/map_markers.h"

#include <algorithm>

namespace quarn::minimap {

namespace {

const bool registered = [] {
    reflectComponent<FullMap>("FullMap")
        .inherits<MapPanel>()
        .field("padding", &FullMap::padding)
        .field("unmappedRange", &FullMap::unmappedRange)
        .method("Close", &FullMap::Close);
    return true;
}();

// Keeps the centre and never goes below zero size: 300 x 200 inset by 10 gives 280 x 180, while a
// panel narrower than twice the padding gets no width.
UiRect inset(const UiRect& rect, float by) {
    const glm::vec2 room = glm::max(rect.size - glm::vec2(2 * by), glm::vec2(0));
    return {rect.center() - room * 0.5f, room};
}

}  // namespace

MapView FullMap::viewFor(const UiRect& rect) const {
    const UiRect inner = inset(rect, padding);
    if (const GroundImage* ground = currentGround(world())) {
        const glm::vec2 shown = glm::max(ground->focusMax - ground->focusMin, glm::vec2(1));
        // Panel units per metre, the smaller of both ratios so that the whole focus fits: 400 x
        // 300 m in 280 x 180 units gives min(0.7, 0.6) = 0.6. The one-metre minimum above keeps
        // the division finite.
        const float scale = std::min(inner.size.x / shown.x, inner.size.y / shown.y);
        return {(ground->focusMin + ground->focusMax) * 0.5f, inner.center(), {0, 1}, scale};
    }
    const Transform* player = target.get();
    const float half = std::min(inner.size.x, inner.size.y) * 0.5f;
    // With 180 units on the shorter side and a range of 150 m the scale is 90 / 150 = 0.6.
    return {player ? onGround(player->position()) : glm::vec2(0), inner.center(), {0, 1}, half / std::max(unmappedRange, 1.0f)};
}

void FullMap::Close() { gameObject().setActive(false); }

void FullMap::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    writer.setShapeColor(panelColor);
    writer.rect(rect, context.sprites.find("white").uv);

    const UiRect inner = inset(rect, padding);
    const glm::vec2 lo = inner.min, hi = inner.max();
    const std::vector<glm::vec2> clip = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const MapView view = viewFor(rect);
    const bool ground = paintGround(writer, context, view, clip);
    paintZones(writer, context, view, clip);

    // Markers and the arrow are tested by their centre point, edges included; one outside is left
    // out, not moved to the border.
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
        if (within(p)) paintArrow(writer, context, p, view.toPanelDirection(groundHeading(*player)), true);
    }
}

}  // namespace quarn::minimap
