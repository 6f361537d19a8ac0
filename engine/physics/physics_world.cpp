/*
 * Forwards the public physics calls to the Bullet scene it owns, where the work is done.
 * Components join and leave through add and remove, and fixedStep then moves the simulation on by
 * one step. Queries turn their trigger option into a plain yes or no before passing it on. Gravity
 * and the layer matrix are kept in the scene, so changes here reach the pair filter and the body
 * settings without further calls.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_scene.h"

namespace quarn {

using physics_detail::toBt;

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<physics_detail::Scene>(world)) {
    // Objects made before the service joins it now, bodies first so their colliders find them.
    for (Rigidbody* body : world.findObjectsOfType<Rigidbody>()) add(*body);
    // With its body already linked, a solid collider goes straight into the compound instead of
    // first becoming a lone object.
    for (Collider* collider : world.findObjectsOfType<Collider>()) add(*collider);
    // This only registers the vehicles; the Bullet side is built at the start of the next step.
    for (RaycastVehicle* vehicle : world.findObjectsOfType<RaycastVehicle>()) add(*vehicle);
}

// Defined here because destroying the unique_ptr needs the complete Scene type.
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return scene_->gravity; }

// Gravity is held twice: the scene's copy is what applyBodySettings gives to a body, Bullet's own
// is what a body gets when it is inserted. The two have to agree.
void PhysicsWorld::setGravity(glm::vec3 gravity) {
    scene_->gravity = gravity;
    scene_->dynamics->setGravity(toBt(gravity));
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    // Layers are bits of a 32-bit mask, so other numbers are ignored.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    // Both directions are written because Scene::layersCollide reads only the rows of its first
    // argument. Switching off 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int from, int to) {
        if (collide) {
            scene_->matrix[from] |= layerBit(to);
        } else {
            scene_->matrix[from] &= ~layerBit(to);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    return scene_->layersCollide(layerBit(layerA), layerBit(layerB));
}

// UseGlobal follows queriesHitTriggers, read at the time of each query; an explicit Collide wins
// over it.
bool PhysicsWorld::seesTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggerInteraction triggers) const {
    return physics_detail::closestHit(*scene_, origin, direction, maxDistance, layerMask, seesTriggers(triggers));
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggerInteraction triggers) const {
    return physics_detail::everyHit(*scene_, origin, direction, maxDistance, layerMask, seesTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) const {
    return physics_detail::overlapping(*scene_, center, radius, layerMask, seesTriggers(triggers));
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                                   LayerMask layerMask, QueryTriggerInteraction triggers) const {
    return physics_detail::sphereSweep(*scene_, origin, radius, direction, maxDistance, layerMask, seesTriggers(triggers));
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                                                    float maxDistance, LayerMask layerMask,
                                                    QueryTriggerInteraction triggers) const {
    return physics_detail::capsuleSweep(*scene_, point1, point2, radius, direction, maxDistance, layerMask,
                                        seesTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::overlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius, LayerMask layerMask,
                                                    QueryTriggerInteraction triggers) const {
    return physics_detail::overlappingCapsule(*scene_, point1, point2, radius, layerMask, seesTriggers(triggers));
}

std::vector<Penetration> PhysicsWorld::capsulePenetrations(glm::vec3 point1, glm::vec3 point2, float radius,
                                                           LayerMask layerMask) const {
    // Takes no trigger option, as capsuleInside looks at solid colliders alone.
    return physics_detail::capsuleInside(*scene_, point1, point2, radius, layerMask);
}

// Advances by the whole of dt in one go, so the caller has to keep the steps even.
void PhysicsWorld::fixedStep(float dt) { scene_->step(dt); }

// These calls may come from inside a contact hook. The scene then queues the change until the
// hooks have finished, so a collider added there is not attached on return.
void PhysicsWorld::add(Collider& collider) { scene_->addCollider(collider); }
void PhysicsWorld::remove(Collider& collider) { scene_->removeCollider(collider); }
void PhysicsWorld::add(Rigidbody& body) { scene_->addBody(body); }
void PhysicsWorld::remove(Rigidbody& body) { scene_->removeBody(body); }
void PhysicsWorld::add(RaycastVehicle& vehicle) { scene_->addVehicle(vehicle); }
void PhysicsWorld::remove(RaycastVehicle& vehicle) { scene_->removeVehicle(vehicle); }

// Colliders and Bullet objects are counted differently, since a body holds its solid colliders in
// one object. A body with three of them plus a lone static floor gives 4 colliders, 1 body and 2
// Bullet objects.
PhysicsWorld::Counts PhysicsWorld::counts() const {
    return {scene_->colliderLinks.size(), scene_->bodyLinks.size(), scene_->vehicles.size(),
            std::size_t(scene_->dynamics->getNumCollisionObjects()), scene_->contacts.size()};
}

}  // namespace quarn
