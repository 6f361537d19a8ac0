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

private:
    bool seesTriggers(QueryTriggerInteraction q) const;
    std::unique_ptr<physics_detail::Scene> scene_;
};

}  // namespace quarn
