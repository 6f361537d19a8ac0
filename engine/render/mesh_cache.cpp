#include "engine/render/mesh_cache.h"

#include <cstddef>

namespace quarn {

void uploadMesh(GpuMesh& mesh, const MeshData& data) {
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    if (!mesh.vertexArray) {
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertices);
        glGenBuffers(1, &mesh.indices);
    }
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 4, offsetof(MeshVertex, colour));
    attribute(3, 2, offsetof(MeshVertex, uv));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void releaseMesh(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    mesh = {};
}

MeshCache::~MeshCache() {
    for (auto& [key, mesh] : meshes_) releaseMesh(mesh);
}

const GpuMesh& MeshCache::get(const MeshLibrary& library, MeshId id, int detail) {
    const int level = library.level(id, detail);
    GpuMesh& mesh = meshes_[(std::uint64_t(id.index) << 8) | std::uint64_t(level)];
    if (mesh.version != library.version(id)) {
        uploadMesh(mesh, library.data(id, level));
        mesh.version = library.version(id);
    }
    return mesh;
}

}  // namespace quarn
