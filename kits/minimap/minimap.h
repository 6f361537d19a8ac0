#pragma once
// A UI panel (round or square) that draws the shown map markers within a range around a target, the
// player, turned so the target's heading points up, with the target's arrow at the centre. Markers
// beyond the range sit on the panel's rim in their direction, so an objective far away still shows
// the way.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "kits/minimap/map_marker.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn::minimap {

// Where one shown marker lands on the panel, in the element's own space.
struct MarkerPlacement {
    MapMarker* marker = nullptr;
    glm::vec2 point{0};
    bool onRim = false;  // beyond the range, pulled in to the rim
};

class Minimap : public Graphic {
public:
    Ref<Transform> target;
    float range = 50;  // world metres from the centre to the rim
    bool round = true;
    float markerSize = 12;  // canvas units across
    float arrowSize = 18;
    float rimWidth = 3;  // canvas units
    Color panelColor{0.05f, 0.06f, 0.09f, 0.8f};
    Color rimColor{0.91f, 0.92f, 0.94f, 0.85f};
    Color arrowColor{1, 1, 1, 1};
    Color enemyColor{0.93f, 0.18f, 0.15f, 1};
    Color objectiveColor{1, 0.84f, 0.2f, 1};

    Minimap() { raycastTarget = false; }

    // The shown markers inside a panel of this rectangle; none without a target.
    std::vector<MarkerPlacement> placements(const UiRect& rect) const;

    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;

private:
    glm::vec2 panelPoint(glm::vec3 where, const Transform& centre, float scale) const;
    // Pulls a point beyond the rim back onto it (inset so the whole marker stays inside).
    bool keepInside(glm::vec2& point, float rimDistance) const;
};

}  // namespace quarn::minimap
