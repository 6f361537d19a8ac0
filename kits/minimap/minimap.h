#pragma once
// A UI panel (round or square) showing the ground within a range around the player, turned so the
// player's heading points up, with the shown map markers, the match's zones and the way into the safe
// one, and the player's arrow at the centre. Markers beyond the range sit on the rim in their
// direction, so an objective far away still shows the way.
// A tap on it, or its key, opens it as the full map: the same panel grown in the middle of the
// screen over its neighbours, north up, showing where things stand on the whole ground; a tap on it
// or the key again closes it, and so does hiding it.
#include "kits/minimap/map_panel.h"

#include <string>
#include <vector>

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
    std::string fullMapButton = "Map";  // the input button that opens and closes the full map
    glm::vec2 fullMapSize{560, 560};    // canvas units
    glm::vec2 fullMapOffset{0, 0};      // from the middle of the canvas
    float fullMapPadding = 10;          // between the full map's edge and the ground shown
    float unmappedRange = 150;          // metres from the player to the full map's edge with no ground painted

    Minimap() { raycastTarget = false; }

    // The shown markers inside a panel of this rectangle; none without a target.
    std::vector<MarkerPlacement> placements(const UiRect& rect) const;
    // The way into the safe zone on a panel of this rectangle, before it is cut at the rim.
    std::optional<WayLine> way(const UiRect& rect) const;
    // How the whole ground lies in the full map of this rectangle; centred on the player with no ground.
    MapView fullMapView(const UiRect& rect) const;

    bool fullMapOpen() const { return open_; }
    void ToggleFullMap();

    void update() override;
    void onDisable() override;
    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;

private:
    struct Layout {
        glm::vec2 anchorMin{0}, anchorMax{0}, pivot{0}, anchoredPosition{0}, sizeDelta{0};
        int siblingIndex = 0;
    };

    MapView viewFor(const UiRect& rect, const Transform& centre) const;
    // Pulls a point beyond the rim back onto it (inset so the whole marker stays inside).
    bool keepInside(glm::vec2& point, float rimDistance) const;
    // The inside of the rim.
    std::vector<glm::vec2> window(glm::vec2 centre, float half) const;
    // Toggles on a finger lifted over the panel after it went down on it.
    void followTaps();
    void paintSmall(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context);
    void paintWhole(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context);

    bool open_ = false;
    Layout small_;              // the panel's place while the full map is open
    std::vector<int> pressing_;  // fingers that went down on the panel
};

}  // namespace quarn::minimap
