#pragma once
// What the minimap and the full map both draw, through a view and kept inside a convex outline of the
// panel: the picture of the ground, the safe zone's circle, the next circle and the way into the safe
// one for a player outside it, the shown markers, and the player's arrow.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "kits/minimap/map_marker.h"
#include "kits/minimap/map_view.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace quarn::minimap {

struct ZoneCircle;

// The way into the safe zone on the panel: from the player to the nearest point of the zone's edge.
struct WayLine {
    glm::vec2 from{0}, to{0};
};

class MapPanel : public Graphic {
public:
    Ref<Transform> target;  // the player
    float markerSize = 12;  // canvas units across
    float arrowSize = 18;
    float lineWidth = 3;    // the zones' circles and the way, canvas units
    Color panelColor{0.05f, 0.06f, 0.09f, 0.8f};
    Color arrowColor{1, 1, 1, 1};
    Color enemyColor{0.93f, 0.18f, 0.15f, 1};
    Color objectiveColor{1, 0.84f, 0.2f, 1};
    Color zoneColor{0.31f, 0.71f, 1, 1};
    Color nextZoneColor{1, 1, 1, 0.95f};
    Color wayColor{1, 0.84f, 0.2f, 1};
    Color outlineColor{0.04f, 0.05f, 0.07f, 0.9f};  // round the markers and the arrow, over the ground

protected:
    using Outline = std::vector<glm::vec2>;  // convex, counter-clockwise, in the element's space

    // The way in this view, when there is a player outside a zone.
    std::optional<WayLine> wayIn(const MapView& view) const;
    // Whether there was a ground to draw.
    bool paintGround(UiMeshWriter& writer, const UiDrawContext& context, const MapView& view, const Outline& clip) const;
    void paintZones(UiMeshWriter& writer, const UiDrawContext& context, const MapView& view, const Outline& clip) const;
    void paintMarker(UiMeshWriter& writer, const UiDrawContext& context, MarkerKind kind, glm::vec2 at, bool outlined) const;
    void paintArrow(UiMeshWriter& writer, const UiDrawContext& context, glm::vec2 at, glm::vec2 direction,
                    bool outlined) const;
    // A straight band of this width, in the current shape colour.
    void paintLine(UiMeshWriter& writer, const UiDrawContext& context, glm::vec2 from, glm::vec2 to, float width) const;

private:
    void paintRing(UiMeshWriter& writer, const MapView& view, const Outline& clip, glm::vec2 uv, const ZoneCircle& circle,
                   bool dashed) const;
    void paintWay(UiMeshWriter& writer, const MapView& view, const Outline& clip, glm::vec2 uv) const;
};

}  // namespace quarn::minimap
