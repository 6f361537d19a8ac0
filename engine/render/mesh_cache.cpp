/*
 * Copies library meshes into OpenGL buffers and keeps them for reuse. A lookup has the library
 * clamp the detail, finds or makes the entry for that mesh and level, and fills its buffers again
 * when the entry's version differs from the library's. Uploads, releases and the destructor of a
 * filled cache call OpenGL, so the context must outlive the cache.
 */
#include "engine/render/mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace quarn {

namespace {

// A vertex as the GPU reads it: the normal in ten bits a component, the colour in bytes.
struct GpuVertex {
    glm::vec3 position;
    std::uint32_t normal;
    std::uint8_t colour[4];
    glm::vec2 uv;
};

// Each component becomes a ten-bit two's complement number, x in the lowest bits: 1 gives 0x1FF
// and -1 gives -511, masked to 0x201. The top two bits stay zero.
std::uint32_t packNormal(glm::vec3 n) {
    const auto component = [](float v) { return std::uint32_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 511)) & 0x3FFu; };
    return component(n.x) | component(n.y) << 10 | component(n.z) << 20;
}

// Clamping first makes channels outside 0 to 1 saturate instead of wrapping; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t toByte(float channel) { return std::uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

}  // namespace

void uploadMesh(GpuMesh& mesh, const MeshData& data) {
    std::vector<GpuVertex> vertices;
    vertices.reserve(data.vertices.size());
    for (const MeshVertex& v : data.vertices)
        vertices.push_back({v.position, packNormal(v.normal), {toByte(v.colour.r), toByte(v.colour.g), toByte(v.colour.b), toByte(v.colour.a)}, v.uv});
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    // A zero name means nothing was created yet. A later upload keeps the names and only replaces
    // the buffers' storage.
    if (!mesh.vertexArray) {
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertices);
        glGenBuffers(1, &mesh.indices);
    }
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)), vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        // The pointer captures the buffer bound to GL_ARRAY_BUFFER, so that binding must come
        // first. Types other than float are normalised: colour bytes read as 0 to 1, packed
        // normals as -1 to 1.
        glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(GpuVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, offsetof(GpuVertex, position));
    attribute(1, 4, GL_INT_2_10_10_10_REV, offsetof(GpuVertex, normal));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(GpuVertex, colour));
    attribute(3, 2, GL_FLOAT, offsetof(GpuVertex, uv));
    // The vertex array remembers its index buffer, so this binding has to happen while the array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void releaseMesh(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    // Clearing the names and the version makes a second release harmless, as OpenGL ignores zero
    // names on deletion.
    mesh = {};
}

MeshCache::~MeshCache() {
    for (auto& [key, mesh] : meshes_) releaseMesh(mesh);
}

const GpuMesh& MeshCache::get(const MeshLibrary& library, MeshId id, int detail) {
    const int level = library.level(id, detail);
    // The low eight bits hold the level and the index sits above them: index 3 at level 2 gives
    // 770. A new entry has version 0 while an added mesh starts at 1, so its first lookup uploads.
    GpuMesh& mesh = meshes_[(std::uint64_t(id.index) << 8) | std::uint64_t(level)];
    if (mesh.version != library.version(id)) {
        uploadMesh(mesh, library.data(id, level));
        mesh.version = library.version(id);
    }
    return mesh;
}

}  // namespace quarn
