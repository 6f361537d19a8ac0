#pragma once
// A static triangle mesh (ground, buildings). Under a rigid body it does not join the body: it follows
// the object as static geometry that only triggers and other bodies meet.
#include "engine/physics/collider.h"

namespace quarn {

class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle, counter-clockwise seen from outside
    // Replaces the mesh; an active collider picks it up at the next physics step.
    void setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);
    ColliderShape shape() const override;

private:
    int version_ = 0;
};

}  // namespace quarn
