/*
 * Measures, flattens, merges and recolours meshes on the CPU. Flattening and welding return new
 * meshes and leave their input alone, while painting changes the mesh in place. Flattening gives
 * each corner its own vertex, so welding belongs after it to merge the corners that ended up
 * equal.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace quarn {

MeshBounds boundsOf(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    glm::vec3 low(mesh.vertices[0].position), high(low);
    for (const MeshVertex& v : mesh.vertices) low = glm::min(low, v.position), high = glm::max(high, v.position);
    MeshBounds bounds{(low + high) * 0.5f, 0};
    // The radius needs a second pass because the centre is known only after the whole box is.
    // Vertices at x 0 and 2 give centre 1 and radius 1.
    for (const MeshVertex& v : mesh.vertices) bounds.radius = std::max(bounds.radius, glm::distance(v.position, bounds.centre));
    return bounds;
}

MeshData withFaceNormals(const MeshData& mesh) {
    MeshData flat;
    flat.vertices.reserve(mesh.indices.size());
    flat.indices.reserve(mesh.indices.size());
    // Indices left over after the last full triangle are dropped: five indices give one triangle.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        MeshVertex corners[3] = {mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                                 mesh.vertices[mesh.indices[i + 2]]};
        // The index order decides which way the normal points; swapping two corners would flip it.
        const glm::vec3 n = glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
        const float length = glm::length(n);
        // A triangle without area has no direction, and dividing by its zero length would give
        // NaN, so it gets an upward normal.
        const glm::vec3 normal = length > 0 ? n / length : glm::vec3(0, 1, 0);
        for (MeshVertex& corner : corners) {
            corner.normal = normal;
            flat.indices.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
            flat.vertices.push_back(corner);
        }
    }
    return flat;
}

MeshData welded(const MeshData& mesh) {
    struct Key {
        // Points into the input mesh, which stays unchanged while the map lives, so no vertex is
        // copied for a lookup.
        const MeshVertex* v;
        bool operator==(const Key& o) const {
            return v->position == o.v->position && v->normal == o.v->normal && v->colour == o.v->colour && v->uv == o.v->uv;
        }
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            // Covers the same twelve floats that equality compares, since equal keys must hash
            // alike. Zero and minus zero compare equal and std::hash gives them the same value.
            std::size_t h = 0;
            for (float f : {k.v->position.x, k.v->position.y, k.v->position.z, k.v->normal.x, k.v->normal.y, k.v->normal.z,
                            k.v->colour.r, k.v->colour.g, k.v->colour.b, k.v->colour.a, k.v->uv.x, k.v->uv.y})
                h = h * 1000003u ^ std::hash<float>{}(f);
            return h;
        }
    };
    MeshData out;
    out.indices.reserve(mesh.indices.size());
    std::unordered_map<Key, std::uint32_t, Hash> seen;
    for (std::uint32_t index : mesh.indices) {
        // The size before the push is the new vertex's index. If vertices 0 and 3 are equal,
        // indices 0 1 2 3 become 0 1 2 0; vertices no index uses are left out.
        const auto [it, added] = seen.try_emplace(Key{&mesh.vertices[index]}, std::uint32_t(out.vertices.size()));
        if (added) out.vertices.push_back(mesh.vertices[index]);
        out.indices.push_back(it->second);
    }
    return out;
}

void paint(MeshData& mesh, Color colour) {
    for (MeshVertex& v : mesh.vertices) v.colour = colour;
}

}  // namespace quarn
