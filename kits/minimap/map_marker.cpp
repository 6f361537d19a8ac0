/*
 * Keeps a marker in its world's marker list while it is enabled, and exposes its fields and its
 * Show and Hide to reflection. Being listed does not make it visible; that is up to shown.
 */
#include "kits/minimap/map_marker.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/minimap/map_markers.h"

namespace quarn::minimap {

namespace {
const bool registered = [] {
    reflectEnum<MarkerKind>("MarkerKind", {{"Enemy", MarkerKind::Enemy}, {"Objective", MarkerKind::Objective}});
    reflectComponent<MapMarker>("MapMarker")
        .field("shown", &MapMarker::shown)
        .field("kind", &MapMarker::kind)
        .method("Show", &MapMarker::Show)
        .method("Hide", &MapMarker::Hide);
    return true;
}();
}  // namespace

void MapMarker::onEnable() { MapMarkers::of(world()).add(*this); }

void MapMarker::onDisable() {
    // Looks the list up without creating it, so disabling a marker does not add the service to a
    // world that lacks it.
    if (MapMarkers* markers = world().service<MapMarkers>()) markers->remove(*this);
}

}  // namespace quarn::minimap
