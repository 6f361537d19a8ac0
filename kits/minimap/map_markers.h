#pragma once
// The world's enabled map markers, kept by the markers' own enable and disable hooks, so a minimap
// walks a short list instead of searching the scene every frame. One per world, made on first use.
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "kits/minimap/map_marker.h"

#include <algorithm>
#include <vector>

namespace quarn::minimap {

class MapMarkers {
public:
    static MapMarkers& of(World& world) {
        if (auto* existing = world.service<MapMarkers>()) return *existing;
        return world.addService<MapMarkers>();
    }

    void add(MapMarker& marker) {
        if (std::find(markers_.begin(), markers_.end(), &marker) == markers_.end()) markers_.emplace_back(&marker);
    }
    // Also forgets any marker already gone.
    void remove(MapMarker& marker) {
        std::erase_if(markers_, [&](const Ref<MapMarker>& m) { return !m || m.get() == &marker; });
    }
    // References, so a marker that is gone reads as empty rather than dangling.
    const std::vector<Ref<MapMarker>>& all() const { return markers_; }

private:
    std::vector<Ref<MapMarker>> markers_;
};

}  // namespace quarn::minimap
