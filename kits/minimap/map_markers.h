#pragma once
// The world's enabled map markers.
#include "kits/minimap/map_marker.h"
#include "kits/minimap/map_registry.h"

namespace quarn::minimap {

using MapMarkers = MapRegistry<MapMarker>;

}  // namespace quarn::minimap
