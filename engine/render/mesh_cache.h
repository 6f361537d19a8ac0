#pragma once
// The procedural meshes on the GPU, one vertex array per kind and detail level, built on first use.
// Per-instance attributes (model matrix, colour) come from a buffer the caller binds at each draw.
#include "engine/render/gl.h"
#include "engine/render/mesh_kind.h"

#include <map>
#include <utility>

namespace quarn {

struct GpuMesh {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    float boundingRadius = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();
    const GpuMesh& get(MeshKind kind, int detail);

private:
    std::map<std::pair<MeshKind, int>, GpuMesh> meshes_;
};

}  // namespace quarn
