// Ray and overlap queries with layer masks and the trigger policy, answered as plain hit records.
#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"

#include <algorithm>

namespace quarn::physics_detail {

namespace {

// Bullet measures very long rays poorly; no level is this large.
constexpr float kLongestRay = 100000.0f;

// The filter both ray callbacks share. wants() rejects whole objects before their shapes are
// tested, and accept() then checks the collider that was actually hit.
struct RayQuery {
    const Scene& scene;
    LayerMask mask;
    bool triggers;

    bool wants(const btBroadphaseProxy* proxy) const {
        const PhysicsObject* o = objectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return o && scene.wantsQuery(*o, mask, triggers);
    }
    // The collider behind a hit, when its own layer passes (a body's colliders may differ).
    Collider* accept(const btCollisionWorld::LocalRayResult& r) const {
        const PhysicsObject* o = objectOf(r.m_collisionObject);
        // For a compound shape Bullet puts the child's index here, and for a mesh the triangle's.
        // A single convex shape carries no such information, hence -1.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = o ? o->colliderAt(index) : nullptr;
        return acceptable(c, mask) ? c : nullptr;
    }
};

struct Found {
    Collider* collider;
    float fraction;
    btVector3 normal;
};

// A local normal is only rotated into world space; the object's position must not affect a
// direction.
btVector3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    return normalInWorldSpace ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

// Keeps the nearest accepted hit. Returning its fraction shortens the ray, so Bullet can skip
// whatever lies beyond it.
class ClosestHit : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestHit(const RayQuery& q) : query_(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query_.wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = query_.accept(r);
        // A refused hit leaves the fraction unchanged, so it does not hide an acceptable collider
        // behind it.
        if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        found = {c, r.m_hitFraction, worldNormal(r, normalInWorldSpace)};
        return r.m_hitFraction;
    }
    // A null collider means that nothing was accepted.
    Found found{nullptr, 1, {}};

private:
    const RayQuery& query_;
};

// Collects the accepted hits in the order Bullet finds them, which need not be by distance.
// Nothing is merged, so a collider can appear more than once, for instance through several
// triangles of a mesh.
class EveryHit : public btCollisionWorld::RayResultCallback {
public:
    explicit EveryHit(const RayQuery& q) : query_(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query_.wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (Collider* c = query_.accept(r)) {
            m_collisionObject = r.m_collisionObject;
            found.push_back({c, r.m_hitFraction, worldNormal(r, normalInWorldSpace)});
        }
        return m_closestHitFraction;  // stays 1: keep looking past this hit
    }
    std::vector<Found> found;

private:
    const RayQuery& query_;
};

// Gathers the colliders that truly overlap the probe. Objects are filtered first in
// needsCollision, then the collider's own layer is checked for each contact.
class Overlaps : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const Scene& scene, LayerMask mask, bool triggers) : scene_(scene), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = objectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return o && scene_.wantsQuery(*o, mask_, triggers_);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance means the shapes are close but still apart.
        if (p.getDistance() > 0) return 0;
        // The probe is recognised by having no PhysicsObject. It may be on either side of the
        // contact, and the part index must come from the opposite side.
        const bool probeFirst = objectOf(w0->getCollisionObject()) == nullptr;
        const PhysicsObject* o = objectOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        Collider* c = o ? o->colliderAt(probeFirst ? index1 : index0) : nullptr;
        // One collider can report many contact points, so it is added only if it is not in the
        // list yet.
        if (acceptable(c, mask_) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    std::vector<Collider*> found;

private:
    const Scene& scene_;
    LayerMask mask_;
    bool triggers_;
};

// The direction must have unit length. A fraction of 0.25 on a ray of length 40 gives distance 10.
RaycastHit hitRecord(const Found& f, glm::vec3 origin, glm::vec3 direction, float length) {
    const float distance = f.fraction * length;
    return hitOn(*f.collider, distance, origin + direction * distance, toGlm(f.normal));
}

struct Ray {
    glm::vec3 origin, direction;
    float length;
    bool valid() const { return length > 0; }
};

// Normalises the direction and caps the length: direction (0, 0, 2) with distance 1000000 becomes
// (0, 0, 1) and 100000. The negated comparisons also catch NaN, and any unusable input yields
// length 0, which valid() refuses.
Ray rayOf(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    const float dirLength = glm::length(direction);
    if (!(dirLength > 0) || !(maxDistance > 0)) return {origin, {0, 0, 0}, 0};
    return {origin, direction / dirLength, std::min(maxDistance, kLongestRay)};
}

}  // namespace

// Finds the ground under a vehicle's wheel. The ray ignores the chassis itself, triggers and
// whatever the chassis may not touch. A null return means no ground, and the result is then left
// as it was; otherwise the returned object is the one that was hit.
void* GroundRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    struct Ground : btCollisionWorld::ClosestRayResultCallback {
        Ground(const btVector3& a, const btVector3& b, const Scene& s, const PhysicsObject& c)
            : ClosestRayResultCallback(a, b), scene(s), chassis(c) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsObject* o = objectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return o && o != &chassis && scene.mayTouch(chassis, *o) && o->kind != PhysicsObject::Kind::Trigger;
        }
        const Scene& scene;
        const PhysicsObject& chassis;
    } ground(from, to, scene_, chassis_);
    scene_.dynamics->rayTest(from, to, ground);
    if (!ground.hasHit()) return nullptr;
    result.m_hitPointInWorld = ground.m_hitPointWorld;
    result.m_hitNormalInWorld = ground.m_hitNormalWorld.normalized();
    // The fraction runs from 0 at the start of the ray to 1 at its end, not in world units.
    result.m_distFraction = ground.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ground.m_collisionObject);
}

std::optional<RaycastHit> closestHit(const Scene& s, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     LayerMask mask, bool triggers) {
    const Ray ray = rayOf(origin, direction, maxDistance);
    if (!ray.valid()) return std::nullopt;
    // The callback keeps a reference to this query, so it needs a name and must live until the ray
    // test is done.
    const RayQuery query{s, mask, triggers};
    ClosestHit callback(query);
    s.dynamics->rayTest(toBt(ray.origin), toBt(ray.origin + ray.direction * ray.length), callback);
    if (!callback.found.collider) return std::nullopt;
    return hitRecord(callback.found, ray.origin, ray.direction, ray.length);
}

// Returns the hits nearest first, or an empty list for an unusable ray. Hits at equal distance
// come in no fixed order.
std::vector<RaycastHit> everyHit(const Scene& s, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                 LayerMask mask, bool triggers) {
    std::vector<RaycastHit> hits;
    const Ray ray = rayOf(origin, direction, maxDistance);
    if (!ray.valid()) return hits;
    const RayQuery query{s, mask, triggers};
    EveryHit callback(query);
    s.dynamics->rayTest(toBt(ray.origin), toBt(ray.origin + ray.direction * ray.length), callback);
    std::sort(callback.found.begin(), callback.found.end(),
              [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    hits.reserve(callback.found.size());
    for (const Found& f : callback.found) hits.push_back(hitRecord(f, ray.origin, ray.direction, ray.length));
    return hits;
}

// A zero, negative or NaN radius finds nothing. Triggers are included only when asked for.
std::vector<Collider*> overlapping(const Scene& s, glm::vec3 center, float radius, LayerMask mask,
                                   bool triggers) {
    if (!(radius > 0)) return {};
    // The probe holds a plain pointer to the sphere, so the sphere is declared first and outlives
    // it. The probe is not added to the world; contactTest needs only its shape and transform.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Overlaps callback(s, mask, triggers);
    s.dynamics->contactTest(&probe, callback);
    return callback.found;
}

// The checks run from null to link to retired before the layer is read, so a null or unlinked
// collider is simply refused. One shared bit between layer and mask is enough.
bool acceptable(const Collider* c, LayerMask mask) {
    return c && Access::link(*c) && !Access::link(*c)->retired && (layerBits(*c) & mask) != 0;
}

// The collider must have a link, since it is read without a check; hitRecord passes on colliders
// that acceptable() has let through.
RaycastHit hitOn(Collider& c, float distance, glm::vec3 point, glm::vec3 normal) {
    RaycastHit hit;
    hit.collider = Ref<Collider>(c);
    hit.object = Ref<GameObject>(c.gameObject());
    // The rigid body is filled in only when the collider is part of a body's own shape. A trigger
    // or static collider leaves it empty, even beneath a rigid body.
    if (Access::link(c)->owner && Access::link(c)->owner->kind == PhysicsObject::Kind::Body)
        hit.rigidbody = Ref<Rigidbody>(*Access::link(c)->owner->ownerBody);
    hit.distance = distance;
    hit.point = point;
    const float length = glm::length(normal);
    // A zero normal stays zero instead of turning into NaN through the division.
    hit.normal = length > 0 ? normal / length : glm::vec3(0);
    return hit;
}

}  // namespace quarn::physics_detail
