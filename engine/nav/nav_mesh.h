#pragma once
// The navigation service: a tiled mesh built with Recast from the scene's static colliders (or read
// back from its cache), world-space queries on it, and the DetourCrowd that moves the agents each frame.
#include "engine/core/world.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_tiles.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn {

class NavMeshAgent;

// What a straight walk along the mesh met.
struct NavMeshRaycastHit {
    bool blocked = false;    // an edge of the walkable area stands between the two points
    glm::vec3 position{0};   // where the walk stopped: the end point, on the mesh, when nothing blocked it
    glm::vec3 normal{0};     // of the edge met, level; zero when not blocked
    float distance = 0;      // from the start, on the mesh, to position
};

namespace nav_detail {
struct Runtime;
}

class NavMesh : public FrameStage {
public:
    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    NavMeshSettings settings;
    // Where built meshes are kept (the data folder, say); empty keeps none.
    void setCacheFolder(std::string folder);

    // Builds from the world's static colliders, or reads the mesh cached for the same geometry and
    // settings. False, with one error line, when nothing walkable comes out; the old mesh then stays.
    bool build();
    bool build(const NavGeometry& geometry);
    bool isBuilt() const;
    bool lastBuildFromCache() const;
    // Which mesh is current: it changes with every mesh loaded or dropped.
    int generation() const;
    // Drops the mesh if it is still the one of that generation (a level going away takes its own
    // mesh with it, never a newer level's), so agents made meanwhile wait for the next one.
    void clear(int builtGeneration);
    int polygonCount() const;
    int tileCount() const;
    // The mesh as Detour tiles, for tools and benchmarks that talk to Detour themselves.
    const NavTiles& tiles() const;

    // The nearest point of the mesh no further than maxDistance from position, on any area.
    std::optional<glm::vec3> samplePosition(glm::vec3 position, float maxDistance) const;
    // Corner points of the shortest path, start and end included; empty when there is none.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to) const;
    // A point of the mesh reachable from center's mesh point and no further than radius from center,
    // measured across the ground (x and z); drawn with the world's generator. Nothing when center is
    // not near the mesh.
    std::optional<glm::vec3> randomPointInRadius(glm::vec3 center, float radius);
    // Walks the straight line from `from` (put on the mesh first) towards `to` across the mesh. A start
    // away from the mesh counts as blocked where it is.
    NavMeshRaycastHit raycast(glm::vec3 from, glm::vec3 to) const;

    Stage stage() const override { return Stage::Navigation; }
    void beginFrame() override;

    // Called by agents as they become active and inactive.
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    // The agents the crowd moves now.
    std::size_t agentCount() const;

private:
    std::unique_ptr<nav_detail::Runtime> runtime_;
};

}  // namespace quarn
