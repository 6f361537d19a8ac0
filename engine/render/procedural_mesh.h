#pragma once
// Builds the triangles of a procedural mesh at a detail level. Front faces wind clockwise seen from
// outside (the left-handed convention), so the cross product of the first two edges points outwards.
#include "engine/render/mesh_kind.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace quarn {

struct MeshVertex {
    glm::vec3 position;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    float boundingRadius = 0;  // around the origin, in mesh units
};

inline constexpr int kMeshDetailLevels = 3;

// detail 0 is the coarsest (fewest segments on round shapes); boxes and planes ignore it.
MeshData buildMesh(MeshKind kind, int detail);

}  // namespace quarn
