#include "kits/minimap/map_marker.h"

#include "engine/scene/reflection.h"

namespace quarn::minimap {

namespace {
const bool registered = [] {
    reflectComponent<MapMarker>("MapMarker").field("shown", &MapMarker::shown).method("Show", &MapMarker::Show).method("Hide", &MapMarker::Hide);
    return true;
}();
}  // namespace

}  // namespace quarn::minimap
