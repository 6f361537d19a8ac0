#include "engine/nav/nav_mesh_builder.h"

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/reflection.h"

namespace quarn {

void NavMeshBuilder::start() {
    NavMesh* nav = world().service<NavMesh>();
    if (!nav) {
        world().log().warning("'{}' has no navigation service to build a mesh for", gameObject().name);
        return;
    }
    nav->settings = settings;
    if (nav->build()) built_ = nav->generation();
}

// The mesh was made from this scene's geometry: once the scene is gone, a later level's agents must
// not be put on it.
void NavMeshBuilder::onDestroy() {
    if (!built_) return;
    if (auto* nav = world().service<NavMesh>()) nav->clear(*built_);
}

namespace {
const bool registered = [] {
    reflectRecord<NavMeshSettings>("NavMeshSettings")
        .field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("agentMaxClimb", &NavMeshSettings::agentMaxClimb)
        .field("agentMaxSlope", &NavMeshSettings::agentMaxSlope)
        .field("cellSize", &NavMeshSettings::cellSize)
        .field("cellHeight", &NavMeshSettings::cellHeight)
        .field("minRegionArea", &NavMeshSettings::minRegionArea)
        .field("tileSize", &NavMeshSettings::tileSize);
    reflectComponent<NavMeshBuilder>("NavMeshBuilder").field("settings", &NavMeshBuilder::settings);
    return true;
}();
}  // namespace

}  // namespace quarn
