// The Bullet world behind PhysicsWorld: which collider lives in which Bullet object, and keeping
// those objects in step with the scene's transforms and settings.
#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/still_scenery_world.h"

#include <algorithm>
#include <bit>

namespace quarn::physics_detail {

namespace {

// Pairs are made only where something can happen: a trigger, or a moving body, on colliding layers.
class PairFilter : public btOverlapFilterCallback {
public:
    // The filter keeps only a reference and reads the scene when Bullet asks, so the scene must
    // outlive it and layer or kind changes count from the next question on.
    explicit PairFilter(const Scene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsObject* a = objectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsObject* b = objectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        return scene_.mayTouch(*a, *b);
    }

private:
    const Scene& scene_;
};

// Bullet tests every overlapping pair in every step, though two objects that both stood still
// since the last step touch exactly as they did: such a pair keeps its contact points untested.
// Pairs with a dynamic body are left to Bullet, which skips them while the body sleeps.
class StillPairsDispatcher : public btCollisionDispatcher {
public:
    StillPairsDispatcher(btCollisionConfiguration* configuration, const Scene& scene)
        : btCollisionDispatcher(configuration), scene_(scene) {
        setNearCallback(&testUnlessStill);
    }

private:
    // Bullet takes a plain function pointer here, so this is static and reaches the scene through
    // the dispatcher it is handed. The cast holds because the constructor installs the callback on
    // this class alone.
    static void testUnlessStill(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const std::uint64_t step = static_cast<StillPairsDispatcher&>(dispatcher).scene_.nextStep;
        const PhysicsObject* a = objectOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        const PhysicsObject* b = objectOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        // A pair without an algorithm has not been through Bullet's test yet, so it goes there
        // even when both sides stand still. Returning early leaves the contact points as the last
        // test left them.
        if (a && b && pair.m_algorithm && a->stillIn(step) && b->stillIn(step)) return;
        defaultNearCallback(pair, dispatcher, info);
    }

    const Scene& scene_;
};

Rigidbody* bodyFor(const Collider& c) { return c.gameObject().getComponentInParent<Rigidbody>(); }

// Triggers and static-only shapes get a Bullet object of their own in makeLone, because the
// children of a compound share the collision flags of the one body that carries them.
bool joinsCompound(const Collider& c) { return !c.isTrigger && !isStaticOnly(c.shape().kind); }

}  // namespace

// Null for a null object and for a Bullet object without a user pointer. Any user pointer set in
// this world must therefore point to a PhysicsObject, since the cast cannot check it.
PhysicsObject* objectOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
}

// The index counts the compound's children, in the order of body->children. An index outside the
// list gives the first child: -1, for example, becomes a huge size_t and fails the range test.
Collider* PhysicsObject::colliderAt(int index) const {
    if (lone) return lone->collider;
    if (!body || body->children.empty()) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    return i < body->children.size() ? body->children[i]->collider : body->children.front()->collider;
}

// Reads the kinematic flag that applyBodySettings last gave to Bullet, not the component's own, so
// the answer changes together with the Bullet object.
bool PhysicsObject::dynamic() const { return kind == Kind::Body && !body->isKinematic; }

Scene::Scene(World& w) : world(w) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<StillPairsDispatcher>(configuration.get(), *this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<StillSceneryWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                   configuration.get());
    dynamics->setGravity(toBt(gravity));
    filter = std::make_unique<PairFilter>(*this);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
    // Bullet refreshes the bounds of active objects only; the sync refreshes those of the lone
    // colliders it moves, so still scenery costs nothing per step.
    dynamics->setForceUpdateAllAabbs(false);
    staticMoves = world.staticMoves().addReader();
}

// Vehicles go first because their actions refer to the chassis bodies, and the Bullet objects
// leave the world before the links that own them are cleared. The components may live on, so their
// link pointers are set to null.
Scene::~Scene() {
    for (VehicleLink* v : vehicles) dropVehicle(*v);
    for (BodyLink* b : bodies) erase(b->object);
    for (ColliderLink* l : lones) erase(*l->lone);
    for (auto& [c, link] : colliderLinks) Access::link(*c) = nullptr;
    for (auto& [b, link] : bodyLinks) Access::link(*b) = nullptr;
    colliderLinks.clear();
    bodyLinks.clear();
    world.staticMoves().removeReader(staticMoves);
}

// Walks the set bits of a from the lowest up: rest & (rest - 1) clears the bit just handled. With
// a = 0b0110 it tests matrix rows 1 and 2 against b. An empty mask on either side collides with
// nothing.
bool Scene::layersCollide(LayerMask a, LayerMask b) const {
    for (LayerMask rest = a; rest; rest &= rest - 1)
        if (matrix[std::countr_zero(rest)] & b) return true;
    return false;
}

// Uses the cached layers, which the sync refreshes before a step. Objects riding with the same
// body never touch each other; two without a body both have a null owner and are not excluded by
// that. Kinematic against static or kinematic gives no pair unless one side is a trigger.
bool Scene::mayTouch(const PhysicsObject& a, const PhysicsObject& b) const {
    if (a.retired || b.retired) return false;
    if (a.ownerBody && a.ownerBody == b.ownerBody) return false;
    const bool trigger = a.kind == PhysicsObject::Kind::Trigger || b.kind == PhysicsObject::Kind::Trigger;
    if (!trigger && !a.dynamic() && !b.dynamic()) return false;
    return layersCollide(a.layers, b.layers);
}

// Computed afresh from the colliders, unlike PhysicsObject::layers, which holds what the pair
// filter last went by. A body has the union of its children: layers 0 and 3 give 0b1001.
LayerMask layerBits(const PhysicsObject& o) {
    if (o.lone) return layerBits(*o.lone->collider);
    LayerMask layers = 0;
    if (o.body)
        for (const ColliderLink* child : o.body->children) layers |= layerBits(*child->collider);
    return layers;
}

// Gives 1 for a free axis and 0 for a frozen one, ready to multiply with a velocity. The rotation
// flags sit three bits above the position flags, so the same three names serve both: rotation with
// only FreezePositionY << 3 set gives (1, 0, 1).
glm::vec3 freeAxes(int constraints, bool rotation) {
    const int shift = rotation ? 3 : 0;
    using RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ;
    return {constraints & (FreezePositionX << shift) ? 0.0f : 1.0f, constraints & (FreezePositionY << shift) ? 0.0f : 1.0f,
            constraints & (FreezePositionZ << shift) ? 0.0f : 1.0f};
}

// Queries read the layers as they are now, not as the last step saw them.
bool Scene::wantsQuery(const PhysicsObject& o, LayerMask mask, bool triggers) const {
    // A body passes as a whole as soon as one child is on a wanted layer; the child that was
    // really hit may be on another one.
    if (o.retired || (layerBits(o) & mask) == 0) return false;
    return triggers || o.kind != PhysicsObject::Kind::Trigger;
}

// --- Bullet membership ---

void Scene::insert(PhysicsObject& o) {
    // insert and erase do nothing when the object is already where it should be, so callers need
    // not track membership. Coming in counts as a move, so the object is not taken for one that
    // stood still.
    if (o.inWorld) return;
    moved(o);
    if (o.kind == PhysicsObject::Kind::Body) {
        dynamics->addRigidBody(&o.body->rigid());
    } else {
        dynamics->addCollisionObject(o.object.get());
    }
    o.inWorld = true;
}

void Scene::erase(PhysicsObject& o) {
    if (!o.inWorld) return;
    if (o.kind == PhysicsObject::Kind::Body) {
        dynamics->removeRigidBody(&o.body->rigid());
    } else {
        dynamics->removeCollisionObject(o.object.get());
    }
    o.inWorld = false;
}

// Bullet asks the pair filter only when a pair first appears: taking the object out and back in
// makes it ask again after a layer or kind change.
void Scene::reinsert(PhysicsObject& o) {
    erase(o);
    insert(o);
}

template <class F>
void Scene::whenSettled(F&& change) {
    // While hooks run, a change waits in deferred, because it could remove links and contacts the
    // delivery is still walking over. A deferred change runs later, so it has to check for itself
    // whether it still applies.
    if (delivering) {
        deferred.emplace_back(std::forward<F>(change));
    } else {
        change();
    }
}

void Scene::runHooks(const std::function<void()>& hooks) {
    // A nested call, such as the exits sent by a deferred detachCollider, only runs its hooks; the
    // outermost call keeps the duty of emptying the queue.
    if (delivering) {
        hooks();
        return;
    }
    delivering = true;
    hooks();
    while (!deferred.empty()) {
        // The batch is moved out first, because a change may run hooks that defer more changes.
        // Those land in the emptied list and are taken in the next round, while delivering is
        // still true.
        auto batch = std::move(deferred);
        deferred.clear();
        for (auto& change : batch) change();
    }
    delivering = false;
}

// --- Colliders ---

void Scene::addCollider(Collider& c) {
    // The collider may be gone, switched off or already attached by the time this runs, so it is
    // held by a Ref and all three are checked again.
    whenSettled([this, ref = Ref<Collider>(c)] {
        if (Collider* x = ref.get(); x && x->isActiveAndEnabled() && !Access::link(*x)) attachCollider(*x);
    });
}

void Scene::removeCollider(Collider& c) {
    ColliderLink* link = Access::link(c);
    if (!link || link->retired) return;
    // Retiring takes effect at once even when the detaching must wait: the pair filter and the
    // queries refuse a retired object. The flag also turns a second removal into a no-op.
    link->retired = true;
    if (link->lone) link->lone->retired = true;
    whenSettled([this, &c] { detachCollider(c, Removal::SwitchOff); });
}

void Scene::attachCollider(Collider& c) {
    auto owned = std::make_unique<ColliderLink>();
    ColliderLink& link = *owned;
    link.collider = &c;
    link.shape = buildShape(c);
    Access::link(c) = &link;
    colliderLinks[&c] = std::move(owned);
    // A body that is not attached yet has no link, so its collider starts out alone but rides with
    // it; attachBody later moves it into the compound.
    Rigidbody* rb = bodyFor(c);
    BodyLink* body = rb ? Access::link(*rb) : nullptr;
    if (body && joinsCompound(c)) {
        link.owner = &body->object;
        body->children.push_back(&link);
        rebuildCompound(*body);
    } else {
        makeLone(link, rb);
    }
}

// Everything the pair filter and the bounds depend on, from kind, owner and layers to pose, shape
// and user pointer, must be set before the insert at the end, since Bullet reads it on adding.
void Scene::makeLone(ColliderLink& link, Rigidbody* rideWith) {
    Collider& c = *link.collider;
    auto lone = std::make_unique<PhysicsObject>();
    lone->kind = c.isTrigger ? PhysicsObject::Kind::Trigger : PhysicsObject::Kind::Static;
    lone->lone = &link;
    lone->ownerBody = rideWith;
    lone->layers = layerBits(c);
    lone->pose = colliderPose(c);
    link.seenChanges = c.transform().changeCount();
    lone->retired = link.retired;
    lone->object = std::make_unique<btCollisionObject>();
    lone->object->setCollisionShape(link.shape.shape.get());
    lone->object->setWorldTransform(lone->pose.bullet());
    lone->object->setUserPointer(lone.get());
    if (c.isTrigger) {
        lone->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        lone->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        lone->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Scenery starts asleep and so stays out of Bullet's refresh of active bounds, while a
        // trigger is kept awake above.
        lone->object->setActivationState(ISLAND_SLEEPING);
    }
    link.owner = lone.get();
    link.lone = std::move(lone);
    link.loneIndex = lones.size();
    lones.push_back(&link);
    // Only colliders on objects not marked static are polled each step; static ones are caught up
    // through the log of static moves.
    watch(link, !c.transform().isStatic());
    insert(*link.lone);
}

// Keeps watched dense by moving the last entry into the gap: removing index 1 of 4 puts entry 3 at
// 1. When the link is itself the last, the moves change nothing, and kNotWatched must therefore be
// written at the very end.
void Scene::watch(ColliderLink& link, bool watch) {
    const bool now = link.watchedIndex != ColliderLink::kNotWatched;
    if (now == watch) return;
    if (watch) {
        link.watchedIndex = watched.size();
        watched.push_back(&link);
        return;
    }
    ColliderLink* last = watched.back();
    watched[link.watchedIndex] = last;
    last->watchedIndex = link.watchedIndex;
    watched.pop_back();
    link.watchedIndex = ColliderLink::kNotWatched;
}

// The object leaves Bullet before it is freed, as the world holds a raw pointer to it. The gap in
// lones is closed with the last entry, so the order of lones changes and no caller may do this
// while walking the list.
void Scene::dropLone(ColliderLink& link) {
    if (!link.lone) return;
    watch(link, false);
    erase(*link.lone);
    ColliderLink* last = lones.back();
    lones[link.loneIndex] = last;
    last->loneIndex = link.loneIndex;
    lones.pop_back();
    link.lone.reset();
    link.owner = nullptr;
}

// A Rebuild ends after the link is gone and keeps the contacts, because attachCollider follows
// straight away and the partners should notice nothing. A SwitchOff also ends the contacts and
// tells the partners.
void Scene::detachCollider(Collider& c, Removal how) {
    auto it = colliderLinks.find(&c);
    if (it == colliderLinks.end()) return;
    ColliderLink& link = *it->second;
    if (link.lone) {
        dropLone(link);
    } else if (link.owner && link.owner->body) {
        BodyLink& body = *link.owner->body;
        std::erase(body.children, &link);
        rebuildCompound(body);
    }
    Access::link(c) = nullptr;
    colliderLinks.erase(it);
    if (how == Removal::Rebuild) return;

    // The collider is switched off: its partners hear the exit once; it hears nothing itself.
    std::vector<Contact> ended;
    const Handle h = c.handle();
    // The handle packed as in the contact keys, index in the high half and generation in the low:
    // index 5, generation 2 gives 0x0000000500000002.
    const std::uint64_t key = (std::uint64_t(h.index) << 32) | h.generation;
    for (auto p = contacts.begin(); p != contacts.end();) {
        if (p->first.a == key || p->first.b == key) {
            // Taken out of contacts before any hook runs, so the same exit cannot be found and
            // reported a second time.
            ended.push_back(std::move(p->second));
            p = contacts.erase(p);
        } else {
            ++p;
        }
    }
    if (ended.empty()) return;
    runHooks([&] {
        for (const Contact& contact : ended) {
            Collider* a = contact.a.get();
            Collider* b = contact.b.get();
            if (!a || !b) continue;
            Collider& other = a == &c ? *b : *a;
            // The partner gets the collision as seen from its own side: when the leaving collider
            // is a, the partner is b and receives forB. Triggers carry no collision data.
            const Collision* collision = contact.trigger ? nullptr : (a == &c ? &contact.forB : &contact.forA);
            deliverTo(other, c, collision, contact.trigger ? Hook::TriggerExit : Hook::CollisionExit);
        }
    });
}

// --- Bodies ---

void Scene::addBody(Rigidbody& b) {
    whenSettled([this, ref = Ref<Rigidbody>(b)] {
        if (Rigidbody* x = ref.get(); x && x->isActiveAndEnabled() && !Access::link(*x)) attachBody(*x);
    });
}

void Scene::removeBody(Rigidbody& b) {
    BodyLink* link = Access::link(b);
    if (!link || link->object.retired) return;
    // As in removeCollider, the mark works at once, so the body stops touching anything and
    // buildVehicle will not use it while the detaching waits.
    link->object.retired = true;
    whenSettled([this, &b] { detachBody(b); });
}

void Scene::attachBody(Rigidbody& rb) {
    auto owned = std::make_unique<BodyLink>();
    BodyLink& body = *owned;
    body.scene = this;
    body.rigidbody = &rb;
    body.object.kind = PhysicsObject::Kind::Body;
    body.object.body = &body;
    body.object.ownerBody = &rb;
    body.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, body.compound.get());
    body.object.object = std::make_unique<btRigidBody>(info);
    body.object.object->setUserPointer(&body.object);
    body.object.pose = poseOf(rb.transform());
    body.rigid().setWorldTransform(body.object.pose.bullet());
    // Both transforms start at the same pose, so a kinematic body does not begin with a velocity
    // derived from a jump out of the origin.
    body.rigid().setInterpolationWorldTransform(body.object.pose.bullet());
    Access::link(rb) = &body;
    bodyLinks[&rb] = std::move(owned);
    bodies.push_back(&body);

    // Colliders already active below the body move into it; lone ones there now ride with it.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>()) {
        ColliderLink* link = Access::link(*c);
        // Colliders whose nearest body is another one below this object belong to that body and
        // are left alone.
        if (!link || link->retired || bodyFor(*c) != &rb) continue;
        if (joinsCompound(*c)) {
            dropLone(*link);
            link->owner = &body.object;
            body.children.push_back(link);
        } else if (link->lone) {
            link->lone->ownerBody = &rb;
            // The new owner changes what the filter answers, so existing pairs with this body have
            // to be dropped and asked about again.
            reinsert(*link->lone);
        }
    }
    // Velocities go in before rebuildCompound, whose settings pass then removes the part along
    // frozen axes.
    body.rigid().setLinearVelocity(toBt(Access::pendingVelocity(rb)));
    body.rigid().setAngularVelocity(toBt(Access::pendingAngularVelocity(rb)));
    rebuildCompound(body);
}

void Scene::detachBody(Rigidbody& rb) {
    auto it = bodyLinks.find(&rb);
    if (it == bodyLinks.end()) return;
    BodyLink& body = *it->second;
    // Bullet's vehicle refers to the rigid body, so it must go while the body still exists;
    // buildVehicle makes a new one when the body comes back.
    for (VehicleLink* v : vehicles)
        if (v->body == &body) dropVehicle(*v);
    // Kept in the component so that a body switched off and on again continues with the motion it
    // had.
    Access::pendingVelocity(rb) = toGlm(body.rigid().getLinearVelocity());
    Access::pendingAngularVelocity(rb) = toGlm(body.rigid().getAngularVelocity());
    erase(body.object);
    // Its colliders stay where they are, as static ones.
    auto children = std::move(body.children);
    body.children.clear();
    // The children are moved out of the list first, then each gets its own object without an
    // owner. The loop after this releases those that were riding along outside the compound, such
    // as triggers.
    for (ColliderLink* link : children) makeLone(*link, nullptr);
    for (ColliderLink* link : lones) {
        if (link->lone->ownerBody != &rb) continue;
        link->lone->ownerBody = nullptr;
        reinsert(*link->lone);
    }
    std::erase(bodies, &body);
    Access::link(rb) = nullptr;
    bodyLinks.erase(it);
}

// Child poses are relative to the body: with the body at (10, 0, 0) and a collider at (10, 1, 0),
// both unrotated, the child sits at (0, 1, 0). The body is out of the world during the exchange
// and is put back at the end, even with no children.
void Scene::rebuildCompound(BodyLink& body) {
    erase(body.object);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.children.size()));
    const Pose toBody = poseOf(body.rigidbody->transform()).inverse();
    LayerMask layers = 0;
    for (ColliderLink* child : body.children) {
        compound->addChildShape((toBody * colliderPose(*child->collider)).bullet(), child->shape.shape.get());
        layers |= layerBits(*child->collider);
    }
    // The body must point to the new shape before the assignment below frees the old one.
    body.rigid().setCollisionShape(compound.get());
    body.compound = std::move(compound);
    body.object.layers = layers;
    // The applied mass is at least 0.0001, so -1 can never equal it and applyBodySettings is
    // forced through its mass branch.
    body.mass = -1;  // inertia follows the new shape
    applyBodySettings(body);
    insert(body.object);
}

// Compares the component with what was last given to Bullet and applies only the differences, so
// it is cheap to call in every sync.
void Scene::applyBodySettings(BodyLink& body) {
    const Rigidbody& rb = *body.rigidbody;
    btRigidBody& r = body.rigid();
    // Bullet takes a mass of zero to mean an immovable body, so zero and negative values are
    // raised to a tiny mass.
    const float mass = std::max(rb.mass, 1e-4f);
    if (mass != body.mass || rb.isKinematic != body.isKinematic || rb.constraints != body.constraints) {
        const bool wasIn = body.object.inWorld;
        // Bullet sorts a body by its flags and mass when it is added, so it is taken out before
        // they change and returns only if it was in before; rebuildCompound does its own insert.
        erase(body.object);
        if (rb.isKinematic) {
            r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            r.setMassProps(0, btVector3(0, 0, 0));
            r.setActivationState(DISABLE_DEACTIVATION);
        } else {
            if (body.isKinematic) {
                // Motion derived from moves of the transform is not a velocity to keep.
                r.setLinearVelocity(btVector3(0, 0, 0));
                r.setAngularVelocity(btVector3(0, 0, 0));
            }
            // The guess stands in for a body without shapes, which has nothing to compute an
            // inertia from.
            btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
            if (body.compound->getNumChildShapes() > 0) body.compound->calculateLocalInertia(mass, inertia);
            r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            r.setMassProps(mass, inertia);
            r.forceActivationState(ACTIVE_TAG);
        }
        // Bullet's factors scale only what pushes the body: the frozen part of its motion stops here.
        const btVector3 linear = toBt(freeAxes(rb.constraints, false));
        const btVector3 angular = toBt(freeAxes(rb.constraints, true));
        r.setLinearFactor(linear);
        r.setAngularFactor(angular);
        // With Y frozen the factor is (1, 0, 1), so a velocity of (3, -2, 1) becomes (3, 0, 1).
        r.setLinearVelocity(r.getLinearVelocity() * linear);
        r.setAngularVelocity(r.getAngularVelocity() * angular);
        r.updateInertiaTensor();
        body.mass = mass;
        body.isKinematic = rb.isKinematic;
        body.constraints = rb.constraints;
        // Bullet stores gravity as a force scaled by the mass, so a new mass needs it set again.
        // The inverted flag makes the next comparison fail on purpose.
        body.useGravity = !rb.useGravity;  // gravity is applied again below
        if (wasIn) insert(body.object);
    }
    if (rb.useGravity != body.useGravity) {
        const bool pulled = rb.useGravity && !rb.isKinematic;
        r.setFlags(pulled ? r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(pulled ? toBt(gravity) : btVector3(0, 0, 0));
        body.useGravity = rb.useGravity;
        r.activate(true);
    }
    // Bullet multiplies velocity by (1 - damping)^dt. Drag 0.5 gives a damping of about 0.393, and
    // a step of 0.02 then keeps 0.607^0.02, about 0.99, which equals exp(-0.5 * 0.02). Negative
    // drag counts as zero.
    if (rb.drag != body.drag || rb.angularDrag != body.angularDrag) {
        // Drag as a rate: velocity shrinks by exp(-drag * t), about 1 / (1 + drag * dt) per step.
        r.setDamping(1 - std::exp(-std::max(rb.drag, 0.0f)), 1 - std::exp(-std::max(rb.angularDrag, 0.0f)));
        body.drag = rb.drag;
        body.angularDrag = rb.angularDrag;
    }
}

// --- Vehicles ---

// The vehicle's link belongs to its component; the scene builds the Bullet vehicle once the
// chassis body exists, at the start of a step.
void Scene::addVehicle(RaycastVehicle& v) {
    VehicleLink* link = VehicleLink::of(v);
    whenSettled([this, link] {
        // The search keeps a vehicle from being listed twice, which would apply its controls twice
        // per step.
        if (std::find(vehicles.begin(), vehicles.end(), link) == vehicles.end()) vehicles.push_back(link);
    });
}

void Scene::removeVehicle(RaycastVehicle& v) {
    VehicleLink* link = VehicleLink::of(v);
    whenSettled([this, link] {
        dropVehicle(*link);
        std::erase(vehicles, link);
    });
}

void Scene::buildVehicle(VehicleLink& v) {
    const RaycastVehicle& rv = *v.vehicle;
    Rigidbody* rb = rv.gameObject().getComponent<Rigidbody>();
    BodyLink* body = rb ? Access::link(*rb) : nullptr;
    // Nothing to do when the vehicle already stands on this body, or when there is no body and
    // none was used before. Wheels and tuning are read only when building, so later edits wait for
    // the next build.
    if (v.body == body && (v.raycast || !body)) return;
    dropVehicle(v);
    if (!body || body->object.retired) return;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = rv.tuning.suspensionStiffness;
    tuning.m_suspensionCompression = rv.tuning.suspensionCompression;
    tuning.m_suspensionDamping = rv.tuning.suspensionDamping;
    tuning.m_maxSuspensionTravelCm = rv.tuning.maxSuspensionTravelCm;
    tuning.m_frictionSlip = rv.tuning.frictionSlip;
    tuning.m_maxSuspensionForce = rv.tuning.maxSuspensionForce;
    v.raycaster = std::make_unique<GroundRays>(*this, body->object);
    v.raycast = std::make_unique<btRaycastVehicle>(tuning, &body->rigid(), v.raycaster.get());
    // Right is X, up is Y and forward is Z, which matches the wheels below: suspension down along
    // -Y and axle along -X.
    v.raycast->setCoordinateSystem(0, 1, 2);
    for (const WheelSettings& w : rv.wheels) {
        btWheelInfo& info = v.raycast->addWheel(toBt(w.connectionPoint), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                w.suspensionRestLength, w.radius, tuning, w.front);
        info.m_rollInfluence = rv.tuning.rollInfluence;
    }
    // Bullet's own resting rule would stop a car that creeps; only the parking action lays it to rest.
    body->rigid().setSleepingThresholds(0, 0);
    body->rigid().activate(true);
    v.parking = std::make_unique<ParkingVehicle>(*v.raycast);
    dynamics->addAction(v.parking.get());
    v.body = body;
}

// Works on a vehicle that is half built or not built at all. The action leaves the world first,
// then the parts go in reverse order of building, since each refers to the one made before it.
void Scene::dropVehicle(VehicleLink& v) {
    if (v.parking) dynamics->removeAction(v.parking.get());
    if (v.body) v.body->rigid().activate(true);
    v.parking.reset();
    v.raycast.reset();
    v.raycaster.reset();
    v.body = nullptr;
}

void Scene::applyVehicleControls(VehicleLink& v) {
    if (v.parking) v.parking->applyControls(v.engineForce, v.brake, v.steering);
}

// --- Stepping ---

void Scene::syncLone(ColliderLink& link, std::vector<Collider*>& rebuild) {
    Collider& c = *link.collider;
    // A changed shape is only noted here, because rebuilding reorders the lists the caller is
    // walking. The new object takes its pose and layers afresh, so the rest can be skipped.
    if (!link.shape.matches(c)) {
        rebuild.push_back(&c);
        return;
    }
    PhysicsObject& o = *link.lone;
    const std::uint32_t changes = c.transform().changeCount();
    if (changes != link.seenChanges) {
        link.seenChanges = changes;
        const Pose pose = colliderPose(c);
        // A small change leaves o.pose as it was, so slow drift adds up against the old pose and
        // is applied once it is large enough.
        if (!pose.near(o.pose)) {
            o.pose = pose;
            moved(o);
            o.object->setWorldTransform(pose.bullet());
            if (o.inWorld) dynamics->updateSingleAabb(o.object.get());
        }
    }
    if (const LayerMask layers = layerBits(c); layers != o.layers) {
        o.layers = layers;
        reinsert(o);
    }
}

void Scene::syncBody(BodyLink& body, std::vector<Collider*>& rebuild) {
    for (ColliderLink* child : body.children)
        if (!child->shape.matches(*child->collider)) rebuild.push_back(child->collider);
    applyBodySettings(body);
    LayerMask layers = 0;
    for (ColliderLink* child : body.children) layers |= layerBits(*child->collider);
    if (layers != body.object.layers) {
        body.object.layers = layers;
        reinsert(body.object);
    }
    btRigidBody& r = body.rigid();
    // Read after the settings and before Bullet solves the step, so it is the velocity the body
    // brings into its contacts.
    body.velocityBeforeStep = toGlm(r.getLinearVelocity());
    const Transform& t = body.rigidbody->transform();
    const std::uint32_t changes = t.changeCount();
    // writeBodiesToTransforms stores the count after its own writes, so a different count means
    // that something else touched the transform.
    if (changes == body.seenChanges) return;
    body.seenChanges = changes;
    const Pose pose = poseOf(t);
    // The interpolation transform is left at the old pose on purpose: moving 0.1 in a step of 0.02
    // gives a velocity of 5. Setting both, as the dynamic case does, would hide the motion.
    if (body.isKinematic) {
        // Bullet derives the kinematic velocity from the previous pose, so contacts feel the motion.
        r.setWorldTransform(pose.bullet());
        if (!pose.near(body.object.pose)) moved(body.object);
        body.object.pose = pose;
    } else if (!pose.near(body.object.pose)) {
        // Someone moved a dynamic body's object by hand: the body jumps there.
        r.setWorldTransform(pose.bullet());
        r.setInterpolationWorldTransform(pose.bullet());
        r.activate(true);
        body.object.pose = pose;
    }
}

// Static objects that moved anyway, or turned static or not: their lone colliders catch up.
void Scene::syncStaticMoves(std::vector<Collider*>& rebuild) {
    auto catchUp = [&](ColliderLink& link) {
        watch(link, !link.collider->transform().isStatic());
        syncLone(link, rebuild);
    };
    // Handles of objects gone since resolve to null and are skipped. When the log no longer holds
    // all moves since the last read, each lone collider is checked instead.
    const bool complete = world.staticMoves().read(staticMoves, [&](Handle handle) {
        auto* object = static_cast<GameObject*>(world.resolve(handle));
        if (!object) return;
        for (const auto& component : object->components())
            if (auto* c = dynamic_cast<Collider*>(component.get()))
                if (ColliderLink* link = Access::link(*c); link && link->lone) catchUp(*link);
    });
    if (!complete)
        for (ColliderLink* link : std::vector<ColliderLink*>(lones)) catchUp(*link);
}

void Scene::syncFromTransforms() {
    std::vector<Collider*> rebuild;
    // Must come before the loop over watched, because it can add entries to that list and remove
    // them.
    syncStaticMoves(rebuild);
    for (ColliderLink* link : watched) syncLone(*link, rebuild);
    for (BodyLink* body : bodies) syncBody(*body, rebuild);
    // Rebuilding waits until the lists have been walked, and vehicles come last so that they find
    // the bodies in their final state for this step.
    for (Collider* c : rebuild) {
        detachCollider(*c, Removal::Rebuild);
        attachCollider(*c);
    }
    for (VehicleLink* v : vehicles) {
        buildVehicle(*v);
        applyVehicleControls(*v);
    }
}

void Scene::writeBodiesToTransforms() {
    for (BodyLink* body : bodies) {
        // A kinematic body takes its pose from the transform, not the reverse, and a sleeping one
        // has not moved, so its transform is left untouched.
        if (body->isKinematic || !body->object.inWorld) continue;
        const btRigidBody& r = body->rigid();
        if (r.getActivationState() == ISLAND_SLEEPING) continue;
        const Pose pose = poseOf(r.getWorldTransform());
        Transform& t = body->rigidbody->transform();
        t.setPosition(pose.position);
        t.setRotation(pose.rotation);
        // Read back from the transform rather than copied from Bullet, so rounding on the way is
        // not taken for a move by hand in the next sync.
        body->object.pose = poseOf(t);
        body->seenChanges = t.changeCount();
    }
}

void Scene::step(float dt) {
    syncFromTransforms();
    // Zero substeps make Bullet advance once by exactly dt, without its own clock or
    // interpolation; the caller already supplies fixed steps.
    dynamics->stepSimulation(dt, 0, dt);
    // Counted up right after Bullet is done, so that moves made from here on belong to the coming
    // step. Contacts are updated last, when the transforms already hold the new poses.
    ++nextStep;
    writeBodiesToTransforms();
    updateContacts();
}

}  // namespace quarn::physics_detail
