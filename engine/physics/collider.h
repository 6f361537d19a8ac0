#pragma once
// Base of the collision shapes: a trigger flag, an offset from the object's origin, and the link to
// the physics world that the world keeps while the collider is active and enabled.
#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn {

class Rigidbody;
struct HeightGrid;

namespace physics_detail {
struct ColliderLink;
struct Access;
}

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Heightfield };
// Mesh and heightfield shapes are static ground: they never join a rigid body.
inline bool isStaticOnly(ShapeKind kind) { return kind == ShapeKind::Mesh || kind == ShapeKind::Heightfield; }

// A collider's geometry in its object's local space, before the object's scale.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0};
    glm::vec3 size{1};    // Box: full edge lengths
    float radius = 0.5f;  // Sphere, Capsule
    float height = 2.0f;  // Capsule: end to end, caps included
    int axis = 1;         // Capsule: 0 x, 1 y, 2 z
    const std::vector<glm::vec3>* vertices = nullptr;  // Mesh
    const std::vector<int>* triangles = nullptr;       // Mesh: three indices per triangle
    int meshVersion = 0;                               // Mesh, Heightfield: changes with every new mesh or grid
    const HeightGrid* grid = nullptr;                  // Heightfield
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0};

    virtual ColliderShape shape() const = 0;
    // The rigid body this collider moves with, if any (on this object or an ancestor).
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct physics_detail::Access;
    physics_detail::ColliderLink* link_ = nullptr;
};

}  // namespace quarn
