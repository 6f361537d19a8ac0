#include "engine/render/mesh_cache.h"

#include "engine/render/procedural_mesh.h"

#include <cstddef>

namespace quarn {

MeshCache::~MeshCache() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
}

const GpuMesh& MeshCache::get(MeshKind kind, int detail) {
    if (kind == MeshKind::Box || kind == MeshKind::Plane) detail = 0;
    auto [it, inserted] = meshes_.try_emplace({kind, detail});
    GpuMesh& mesh = it->second;
    if (!inserted) return mesh;
    const MeshData data = buildMesh(kind, detail);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    mesh.boundingRadius = data.boundingRadius;
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return mesh;
}

}  // namespace quarn
