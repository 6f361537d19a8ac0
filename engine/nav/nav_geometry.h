#pragma once
// World-space triangles the navigation mesh is built from, gathered from a scene's static colliders.
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_settings.h"

#include <cstdint>
#include <vector>

namespace quarn {

// A world-space box in which the mesh has nothing walkable.
struct NavBox {
    glm::vec3 min{0}, max{0};
};

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle, counter-clockwise seen from above
    std::vector<NavBox> unwalkable;
    void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // For meshes that share their corners: the new vertex's index, then triangles by index.
    int addVertex(glm::vec3 v);
    void addTriangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Every active, solid collider without a rigid body (spheres and capsules count as their boxes,
// heightfields as their triangles), and the boxes of the active blockers.
NavGeometry gatherStaticGeometry(const World& world);

// Changes whenever the geometry or the settings change; names the cached mesh.
std::uint64_t navMeshHash(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace quarn
