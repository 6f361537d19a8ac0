#pragma once
// Inside of the physics module (Bullet types): only engine/physics sources include this header.
#include "engine/physics/collider.h"
#include "engine/physics/parking_vehicle.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace quarn::physics_detail {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    bool near(const Pose& other) const;
    btTransform bullet() const { return btTransform(toBt(rotation), toBt(position)); }
    Pose inverse() const;
    Pose operator*(const Pose& local) const;
};
Pose poseOf(const Transform& t);
Pose poseOf(const btTransform& t);
// Where a collider's shape sits in the world: its object's pose moved by the scaled center.
Pose colliderPose(const Collider& c);

// A Bullet shape built from a collider's description at one scale, with whatever it needs alive.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::vector<float> heights;  // what a heightfield shape reads
    ColliderShape source;
    glm::vec3 scale{1};
    bool trigger = false;
    bool matches(const Collider& c) const;
};
BuiltShape buildShape(const Collider& collider);

struct BodyLink;
struct ColliderLink;
struct Scene;

// The physics module's way into the components' private links.
struct Access {
    static ColliderLink*& link(const Collider& c) { return const_cast<Collider&>(c).link_; }
    static BodyLink*& link(const Rigidbody& b) { return const_cast<Rigidbody&>(b).link_; }
    static glm::vec3& pendingVelocity(Rigidbody& b) { return b.pendingVelocity_; }
    static glm::vec3& pendingAngularVelocity(Rigidbody& b) { return b.pendingAngularVelocity_; }
};

// One object in the Bullet world: a lone collider (static or trigger), or a body's compound.
struct PhysicsObject {
    enum class Kind { Static, Trigger, Body };
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    ColliderLink* lone = nullptr;
    BodyLink* body = nullptr;
    Rigidbody* ownerBody = nullptr;  // the body this object belongs to or rides with, if any
    LayerMask layers = 0;            // union of the layers of its colliders
    Pose pose;                       // last pose exchanged with the transform
    // The step in which it last moved or joined the world (Scene::nextStep at the time): a static,
    // trigger or kinematic object that did not move since keeps the contacts it had.
    std::uint64_t movedInStep = 0;
    bool inWorld = false;
    bool retired = false;
    // The collider behind a contact or ray hit; index is the compound child for bodies.
    Collider* colliderAt(int index) const;
    bool dynamic() const;
    // Whether it stood still since the step before `step` (dynamic bodies are left to Bullet's sleeping).
    bool stillIn(std::uint64_t step) const { return !dynamic() && movedInStep != step; }
};

PhysicsObject* objectOf(const btCollisionObject* o);

struct ColliderLink {
    Collider* collider = nullptr;
    BuiltShape shape;
    PhysicsObject* owner = nullptr;     // the lone object, or the body's object
    std::unique_ptr<PhysicsObject> lone;
    std::size_t loneIndex = 0;          // position in Scene::lones
    // Lone colliders of objects that are not static are polled each step; static ones wait to be
    // told of a move. kNotWatched when not in Scene::watched.
    std::size_t watchedIndex = kNotWatched;
    std::uint32_t seenChanges = 0;      // the transform's change count at the last pose exchange
    static constexpr std::size_t kNotWatched = ~std::size_t(0);
    bool retired = false;               // switched off; waits for the end of the step's hooks
    static ColliderLink* of(const Collider& c) { return Access::link(c); }
};

struct BodyLink {
    Scene* scene = nullptr;
    Rigidbody* rigidbody = nullptr;
    PhysicsObject object;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderLink*> children;  // compound child order
    // The settings last given to Bullet, to notice edits of the public fields.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = false, isKinematic = false;
    int constraints = -1;
    glm::vec3 velocityBeforeStep{0};
    std::uint32_t seenChanges = 0;  // the transform's change count at the last pose exchange
    btRigidBody& rigid() const { return static_cast<btRigidBody&>(*object.object); }
    static BodyLink* of(const Rigidbody& b) { return Access::link(b); }
};

// The suspension rays of a vehicle: solid colliders on layers its chassis collides with, not itself.
class GroundRays : public btVehicleRaycaster {
public:
    GroundRays(const Scene& scene, const PhysicsObject& chassis) : scene_(scene), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const Scene& scene_;
    const PhysicsObject& chassis_;
};

struct VehicleLink {
    RaycastVehicle* vehicle = nullptr;
    BodyLink* body = nullptr;
    std::unique_ptr<GroundRays> raycaster;
    std::unique_ptr<btRaycastVehicle> raycast;
    std::unique_ptr<ParkingVehicle> parking;  // the world's action: steps `raycast` while the car is awake
    std::vector<float> engineForce, brake, steering;
    static VehicleLink* of(const RaycastVehicle& v) { return v.link_.get(); }
};

// A pair of touching colliders, keyed by their handles so iteration order is reproducible.
struct PairKey {
    std::uint64_t a = 0, b = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct Contact {
    Ref<Collider> a, b;  // a has the smaller handle
    bool trigger = false;
    Collision forA, forB;  // what each side hears of the other (solid contacts)
};

enum class Hook { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct Scene {
    explicit Scene(World& world);
    ~Scene();

    World& world;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btOverlapFilterCallback> filter;
    glm::vec3 gravity{0, -9.81f, 0};
    LayerMask matrix[32];

    std::unordered_map<const Collider*, std::unique_ptr<ColliderLink>> colliderLinks;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyLink>> bodyLinks;
    std::vector<ColliderLink*> lones;  // lone colliders
    std::vector<ColliderLink*> watched;  // the lone colliders of objects that are not static
    StaticMoveLog::Reader staticMoves;
    std::vector<BodyLink*> bodies;     // in order of adding
    std::vector<VehicleLink*> vehicles;
    std::map<PairKey, Contact> contacts;
    // The step being made, or the next one between steps: what moves now is tested in it.
    std::uint64_t nextStep = 1;

    // Hooks are running: changes to the Bullet world wait in this queue until they have.
    bool delivering = false;
    std::vector<std::function<void()>> deferred;

    // Entry points of the components; they wait while hooks run.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addVehicle(RaycastVehicle& v);
    void removeVehicle(RaycastVehicle& v);

    void step(float dt);
    // Gives Bullet the body's current settings if they were edited since.
    void applyBodySettings(BodyLink& body);
    bool layersCollide(LayerMask a, LayerMask b) const;
    bool mayTouch(const PhysicsObject& a, const PhysicsObject& b) const;
    bool wantsQuery(const PhysicsObject& o, LayerMask mask, bool triggers) const;

private:
    enum class Removal { SwitchOff, Rebuild };
    void attachCollider(Collider& c);
    void detachCollider(Collider& c, Removal how);
    void attachBody(Rigidbody& b);
    void detachBody(Rigidbody& b);
    void makeLone(ColliderLink& link, Rigidbody* rideWith);
    void dropLone(ColliderLink& link);
    void buildVehicle(VehicleLink& v);
    void dropVehicle(VehicleLink& v);

    void syncFromTransforms();
    void syncStaticMoves(std::vector<Collider*>& rebuild);
    void watch(ColliderLink& link, bool watched);
    void syncLone(ColliderLink& link, std::vector<Collider*>& rebuild);
    void syncBody(BodyLink& body, std::vector<Collider*>& rebuild);
    void applyVehicleControls(VehicleLink& v);
    void writeBodiesToTransforms();
    void updateContacts();
    void deliver(const Contact& c, Hook hook);
    void deliverTo(Collider& receiver, Collider& other, const Collision* collision, Hook hook);
    void runHooks(const std::function<void()>& hooks);
    template <class F>
    void whenSettled(F&& change);

    void moved(PhysicsObject& o) { o.movedInStep = nextStep; }
    void insert(PhysicsObject& o);
    void erase(PhysicsObject& o);
    void reinsert(PhysicsObject& o);
    void rebuildCompound(BodyLink& body);
};

LayerMask layerBits(const Collider& c);
LayerMask layerBits(const PhysicsObject& o);  // as the objects' layers are now
// 1 on the axes a constraints mask leaves free, 0 on the frozen ones.
glm::vec3 freeAxes(int constraints, bool rotation);

std::optional<RaycastHit> closestHit(const Scene& s, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     LayerMask mask, bool triggers);
std::vector<RaycastHit> everyHit(const Scene& s, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                 LayerMask mask, bool triggers);
std::vector<Collider*> overlapping(const Scene& s, glm::vec3 center, float radius, LayerMask mask,
                                   bool triggers);
std::optional<RaycastHit> sphereSweep(const Scene& s, glm::vec3 origin, float radius, glm::vec3 direction,
                                      float maxDistance, LayerMask mask, bool triggers);
std::optional<RaycastHit> capsuleSweep(const Scene& s, glm::vec3 point1, glm::vec3 point2, float radius,
                                       glm::vec3 direction, float maxDistance, LayerMask mask, bool triggers);
std::vector<Collider*> overlappingCapsule(const Scene& s, glm::vec3 point1, glm::vec3 point2, float radius,
                                          LayerMask mask, bool triggers);
std::vector<Penetration> capsuleInside(const Scene& s, glm::vec3 point1, glm::vec3 point2, float radius,
                                       LayerMask mask);

// Whether a query may report this collider: still in the world and on a layer the mask lets through
// (a body's colliders may sit on other layers than the body's other colliders).
bool acceptable(const Collider* c, LayerMask mask);

// A query's hit on a collider, its handles filled in; the normal is made unit length (zero stays zero).
RaycastHit hitOn(Collider& c, float distance, glm::vec3 point, glm::vec3 normal);

}  // namespace quarn::physics_detail
