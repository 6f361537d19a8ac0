#pragma once
// The whole map on one panel, north up: the ground where things stand fitted into it, the zones and the way
// into the safe one, every shown marker, and the player's arrow where the player stands, turned to
// the player's heading. Opened from the minimap; a tap on it closes it.
#include "kits/minimap/map_panel.h"

namespace quarn::minimap {

class FullMap : public MapPanel {
public:
    float padding = 10;          // canvas units between the panel's edge and the map
    float unmappedRange = 150;   // metres from the player to the panel's edge when no ground is painted

    // How the map lies in a panel of this rectangle; centred on the player when no ground is painted.
    MapView viewFor(const UiRect& rect) const;

    void Close();
    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;
};

}  // namespace quarn::minimap
