// Sphere and capsule casts and capsule overlaps, answered as the same plain records as ray queries.
#include "engine/physics/bullet_scene.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace quarn::physics_detail {

namespace {

// Caps the sweep so that an infinite maxDistance still gives a finite end point.
constexpr float kLongestSweep = 100000.0f;

// A capsule as Bullet builds it: along its local y, cap centres height apart.
struct CapsuleProbe {
    btCapsuleShape shape;
    btTransform pose;
    // The centre lies midway between the points. Points (0, 0, 0) and (0, 2, 0) with radius 0.5
    // give height 2 and centre (0, 1, 0), 3 units long from tip to tip.
    CapsuleProbe(glm::vec3 point1, glm::vec3 point2, float radius)
        : shape(radius, glm::length(point2 - point1)), pose(orientationOf(point2 - point1), toBt((point1 + point2) * 0.5f)) {}
    static btQuaternion orientationOf(glm::vec3 axis) {
        const float length = glm::length(axis);
        // Points that coincide give no axis to turn to, and the capsule is then a sphere for which
        // rotation does not matter. The negated test catches NaN as well.
        if (!(length > 1e-6f)) return btQuaternion::getIdentity();
        return toBt(glm::quat(glm::vec3(0, 1, 0), axis / length));
    }
};

class ClosestSweep : public btCollisionWorld::ConvexResultCallback {
public:
    ClosestSweep(const Scene& scene, LayerMask mask, bool triggers) : scene_(scene), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = objectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Tests the object as a whole. A body passes if one of its children is on the mask, so
        // addSingleResult tests the collider that was actually hit.
        return o && scene_.wantsQuery(*o, mask_, triggers_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysicsObject* o = objectOf(r.m_hitCollisionObject);
        // For a compound, Bullet reports the child's index in m_triangleIndex. For a lone mesh it
        // is a real triangle index, which colliderAt ignores.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = o ? o->colliderAt(index) : nullptr;
        // A rejected hit returns the old limit unchanged, so the sweep goes on to find what lies
        // behind it. An accepted one returns its own fraction, and Bullet then looks no farther
        // than that.
        if (!acceptable(c, mask_) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Despite its name, this point is in world space for convex sweeps; only the normal may
        // need turning.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    Collider* collider = nullptr;
    btVector3 point, normal;

private:
    const Scene& scene_;
    LayerMask mask_;
    bool triggers_;
};

std::optional<RaycastHit> sweep(const Scene& s, const btConvexShape& shape, const btTransform& start,
                                glm::vec3 direction, float maxDistance, LayerMask mask, bool triggers) {
    const float dirLength = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(dirLength > 0) || !(maxDistance > 0)) return std::nullopt;
    const glm::vec3 unit = direction / dirLength;
    const float length = std::min(maxDistance, kLongestSweep);
    btTransform end = start;
    end.setOrigin(start.getOrigin() + toBt(unit * length));
    ClosestSweep callback(s, mask, triggers);
    s.dynamics->convexSweepTest(&shape, start, end, callback);
    if (!callback.collider) return std::nullopt;
    // The fraction is of the capped length, not of the direction's own length. With direction (0,
    // 0, 4) and maxDistance 10, a hit at fraction 0.25 is at distance 2.5.
    return hitOn(*callback.collider, callback.m_closestHitFraction * length, toGlm(callback.point), toGlm(callback.normal));
}

// Every solid contact of a probe at rest, gathered per collider with the deepest point kept.
class RestingContacts : public btCollisionWorld::ContactResultCallback {
public:
    RestingContacts(const Scene& scene, const btCollisionObject& probe, LayerMask mask, bool triggers)
        : scene_(scene), probe_(probe), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = objectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return o && scene_.wantsQuery(*o, mask_, triggers_);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are merely close; a positive distance is a gap, not a
        // touch.
        if (p.getDistance() > 0) return 0;
        // Bullet may pass the pair in either order, so the probe's side has to be found before the
        // index and the normal can be read.
        const bool probeFirst = w0->getCollisionObject() == &probe_;
        const PhysicsObject* o = objectOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        Collider* c = o ? o->colliderAt(probeFirst ? index1 : index0) : nullptr;
        if (!acceptable(c, mask_)) return 0;
        // The normal points from the second object towards the first.
        const glm::vec3 out = toGlm(probeFirst ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
        // Penetration is a negative distance: -0.03 becomes a depth of 0.03.
        const float depth = -p.getDistance();
        // One entry per collider, however many points it touches at; the direction is replaced
        // together with the depth, so the two belong to the same point.
        auto it = std::find_if(found.begin(), found.end(), [&](const Entry& e) { return e.collider == c; });
        if (it == found.end()) {
            found.push_back({c, out, depth});
        } else if (depth > it->depth) {
            it->direction = out, it->depth = depth;
        }
        return 0;
    }
    struct Entry {
        Collider* collider;
        glm::vec3 direction;
        float depth;
    };
    std::vector<Entry> found;

private:
    const Scene& scene_;
    const btCollisionObject& probe_;
    LayerMask mask_;
    bool triggers_;
};

std::vector<RestingContacts::Entry> restingContacts(const Scene& s, glm::vec3 point1, glm::vec3 point2, float radius,
                                                    LayerMask mask, bool triggers) {
    if (!(radius > 0)) return {};
    CapsuleProbe capsule(point1, point2, radius);
    // A temporary object that is not added to the world: contactTest takes its bounds and shape
    // directly. The shape in capsule has to outlive the test.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule.shape);
    probe.setWorldTransform(capsule.pose);
    RestingContacts callback(s, probe, mask, triggers);
    s.dynamics->contactTest(&probe, callback);
    return callback.found;
}

}  // namespace

std::optional<RaycastHit> sphereSweep(const Scene& s, glm::vec3 origin, float radius, glm::vec3 direction,
                                      float maxDistance, LayerMask mask, bool triggers) {
    if (!(radius > 0)) return std::nullopt;
    btSphereShape sphere(radius);
    return sweep(s, sphere, btTransform(btQuaternion::getIdentity(), toBt(origin)), direction, maxDistance, mask,
                 triggers);
}

std::optional<RaycastHit> capsuleSweep(const Scene& s, glm::vec3 point1, glm::vec3 point2, float radius,
                                       glm::vec3 direction, float maxDistance, LayerMask mask, bool triggers) {
    if (!(radius > 0)) return std::nullopt;
    CapsuleProbe capsule(point1, point2, radius);
    return sweep(s, capsule.shape, capsule.pose, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> overlappingCapsule(const Scene& s, glm::vec3 point1, glm::vec3 point2, float radius,
                                          LayerMask mask, bool triggers) {
    std::vector<Collider*> out;
    // A collider appears once here, because the contacts were already merged per collider.
    for (const auto& e : restingContacts(s, point1, point2, radius, mask, triggers)) out.push_back(e.collider);
    return out;
}

std::vector<Penetration> capsuleInside(const Scene& s, glm::vec3 point1, glm::vec3 point2, float radius,
                                       LayerMask mask) {
    std::vector<Penetration> out;
    // Triggers are left out, since they do not push anything out.
    for (const auto& e : restingContacts(s, point1, point2, radius, mask, false)) {
        const float length = glm::length(e.direction);
        // Without a usable normal there is no way out to report.
        if (!(length > 0)) continue;
        // Moving the capsule by direction times depth undoes the deepest contact with this
        // collider. A bare touch has depth 0.
        out.push_back({Ref<Collider>(*e.collider), e.direction / length, e.depth});
    }
    return out;
}

}  // namespace quarn::physics_detail
