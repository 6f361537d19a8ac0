#pragma once
// The navigation service: a mesh built with Recast from the scene's static colliders (or read back
// from its cache), world-space queries on it, and the DetourCrowd that moves the agents each frame.
#include "engine/core/world.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_settings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn {

class NavMeshAgent;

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
    int polygonCount() const;
    // The mesh as Detour tile bytes, for tools and benchmarks that talk to Detour themselves.
    const std::vector<unsigned char>& tileData() const;

    // The nearest point of the mesh no further than maxDistance from position, on any area.
    std::optional<glm::vec3> samplePosition(glm::vec3 position, float maxDistance) const;
    // Corner points of the shortest path, start and end included; empty when there is none.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to) const;

    Stage stage() const override { return Stage::Navigation; }
    void beginFrame() override;

    // Called by agents as they become active and inactive.
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

private:
    std::unique_ptr<nav_detail::Runtime> runtime_;
};

}  // namespace quarn
