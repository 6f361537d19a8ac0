#pragma once
// The triangles of one mesh as the renderer takes them: positions, face normals, vertex colours
// (multiplied by the drawing material's colour) and texture coordinates. Front faces wind clockwise
// seen from outside (the left-handed convention).
#include "engine/core/color.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace quarn {

struct MeshVertex {
    glm::vec3 position{0};
    glm::vec3 normal{0};  // all zero: the library fills in face normals
    Color colour;
    glm::vec2 uv{0};
};

struct MeshBounds {
    glm::vec3 centre{0};
    float radius = 0;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The sphere around the middle of the vertices' box that holds every vertex.
MeshBounds boundsOf(const MeshData& mesh);
// One vertex per triangle corner, each with its face's normal: every triangle shades as one flat face.
MeshData withFaceNormals(const MeshData& mesh);
// Merges vertices equal in every attribute, so the GPU shades each once (corners of one flat face
// share their vertices; the drawing stays the same).
MeshData welded(const MeshData& mesh);
// Sets every vertex's colour.
void paint(MeshData& mesh, Color colour);

}  // namespace quarn
