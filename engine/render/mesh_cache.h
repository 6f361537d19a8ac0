#pragma once
// The library's meshes on the GPU, one vertex array per mesh and detail level, uploaded on first use
// and again after the library replaced the mesh. Per-instance attributes (model matrix, material)
// come from a buffer the caller binds at each draw.
#include "engine/render/gl.h"
#include "engine/render/mesh_library.h"

#include <cstdint>
#include <unordered_map>

namespace quarn {

struct GpuMesh {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
};

// Fills the mesh's buffers with the data (creating them the first time) in the vertex layout the
// scene pass reads: position 0, normal 1 (packed), colour 2 (bytes), uv 3.
void uploadMesh(GpuMesh& mesh, const MeshData& data);
void releaseMesh(GpuMesh& mesh);

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();
    const GpuMesh& get(const MeshLibrary& library, MeshId id, int detail);

private:
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace quarn
