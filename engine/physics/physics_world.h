#pragma once
// The physics service: steps Bullet once per fixed step, keeps colliders and bodies in step with their
// transforms, answers ray queries and delivers trigger and collision hooks to both objects' components.
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/raycast_hit.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace quarn {

class Collider;
class Rigidbody;
class RaycastVehicle;

namespace physics_detail {
struct Scene;
}

class PhysicsWorld : public FrameStage {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);

    // Layers 0-31; every pair collides until switched off here.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers = true;

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                      LayerMask layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Every collider on the ray, nearest first.
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                       LayerMask layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Colliders whose shape overlaps a sphere.
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, LayerMask layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // Shape casts: a sphere, or a capsule whose cap centres are point1 and point2, carried along the
    // direction; the first collider it touches, with the contact point and the surface normal there.
    // distance is how far the shape travelled. A shape already touching something at the start
    // reports it only when it moves into it; capsulePenetrations tells how to get out.
    std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance = kUnlimited, LayerMask layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::optional<RaycastHit> capsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                                          float maxDistance = kUnlimited, LayerMask layerMask = kAllLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Colliders whose shape overlaps a capsule.
    std::vector<Collider*> overlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius,
                                          LayerMask layerMask = kAllLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Where a capsule at rest sits inside solid colliders: per collider, the direction that moves the
    // capsule out and how deep it is in. Triggers never count.
    std::vector<Penetration> capsulePenetrations(glm::vec3 point1, glm::vec3 point2, float radius,
                                                 LayerMask layerMask = kAllLayers) const;

    Stage stage() const override { return Stage::Physics; }
    void fixedStep(float dt) override;

    // Called by the components as they become active and inactive. Inside a trigger or collision
    // hook these changes wait until the hooks of the step have run.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(RaycastVehicle& vehicle);
    void remove(RaycastVehicle& vehicle);

    // What Bullet holds now, so a long run can show it keeps nothing of objects gone.
    struct Counts {
        std::size_t colliders = 0, bodies = 0, vehicles = 0, collisionObjects = 0, contacts = 0;
    };
    Counts counts() const;

private:
    bool seesTriggers(QueryTriggerInteraction q) const;
    std::unique_ptr<physics_detail::Scene> scene_;
};

}  // namespace quarn
