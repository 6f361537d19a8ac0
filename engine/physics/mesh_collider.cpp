/*
 * Describes a triangle mesh to the physics code through pointers to the collider's own lists, and
 * registers those lists for reflection.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/scene/reflection.h"

namespace quarn {

void MeshCollider::setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // Replacing the lists leaves their addresses unchanged, so BuiltShape::matches relies on this
    // number.
    ++version_;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    s.center = center;
    s.vertices = &vertices;
    s.triangles = &triangles;
    s.meshVersion = version_;
    return s;
}

namespace {
const bool registered = [] {
    reflectComponent<MeshCollider>("MeshCollider").inherits<Collider>()
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
    return true;
}();
}  // namespace

}  // namespace quarn
