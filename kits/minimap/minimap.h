#pragma once
// A UI panel (round or square) showing the ground within a range around the player, turned so the
// player's heading points up, with the shown map markers, the match's zones and the way into the safe
// one, and the player's arrow at the centre. Markers beyond the range sit on the rim in their
// direction, so an objective far away still shows the way. A tap on it, or its key, opens and closes
// the full map.
#include "kits/minimap/map_panel.h"

#include <string>

namespace quarn::minimap {

// Where one shown marker lands on the panel, in the element's own space.
struct MarkerPlacement {
    MapMarker* marker = nullptr;
    glm::vec2 point{0};
    bool onRim = false;  // beyond the range, pulled in to the rim
};

class Minimap : public MapPanel {
public:
    float range = 50;  // world metres from the centre to the rim
    bool round = true;
    float rimWidth = 3;  // canvas units
    Color rimColor{0.91f, 0.92f, 0.94f, 0.85f};
    Ref<GameObject> fullMap;           // shown and hidden by ToggleFullMap
    std::string fullMapButton = "Map";  // the input button that does the same

    Minimap() { raycastTarget = false; }

    // The shown markers inside a panel of this rectangle; none without a target.
    std::vector<MarkerPlacement> placements(const UiRect& rect) const;
    // The way into the safe zone on a panel of this rectangle, before it is cut at the rim.
    std::optional<WayLine> way(const UiRect& rect) const;

    void ToggleFullMap();

    void update() override;
    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;

private:
    MapView viewFor(const UiRect& rect, const Transform& centre) const;
    // Pulls a point beyond the rim back onto it (inset so the whole marker stays inside).
    bool keepInside(glm::vec2& point, float rimDistance) const;
    // The inside of the rim.
    std::vector<glm::vec2> window(glm::vec2 centre, float half) const;
};

}  // namespace quarn::minimap
