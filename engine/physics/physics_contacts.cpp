// Which colliders touch after a step, and the enter, stay and exit hooks that follow from it.
#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"

namespace quarn::physics_detail {

namespace {

// The index fills the high 32 bits and the generation the low ones, so handles that share an index
// but differ in generation get different keys.
std::uint64_t keyOf(const Collider& c) {
    const Handle h = c.handle();
    return (std::uint64_t(h.index) << 32) | h.generation;
}

// A collider without a link, or with a retired one, takes no part in contacts or hooks.
bool live(const Collider* c) { return c && Access::link(*c) && !Access::link(*c)->retired; }

// As the bodies came together, before the solver pushed them apart.
glm::vec3 velocityOf(const PhysicsObject& o) {
    return o.kind == PhysicsObject::Kind::Body ? o.body->velocityBeforeStep : glm::vec3(0);
}

// Fills in the other side as the receiver will see it; the contact points are added later, one by
// one.
Collision describe(const Collider& other, const PhysicsObject& otherObject, glm::vec3 relativeVelocity) {
    Collision c;
    c.collider = Ref<Collider>(const_cast<Collider&>(other));
    c.gameObject = Ref<GameObject>(other.gameObject());
    if (otherObject.ownerBody) c.rigidbody = Ref<Rigidbody>(*otherObject.ownerBody);
    c.relativeVelocity = relativeVelocity;
    return c;
}

// Bullet keeps contact points a little before shapes meet; a trigger counts only real overlap.
bool counts(const btManifoldPoint& p, bool trigger) { return !trigger || p.getDistance() <= 0; }

}  // namespace

// Gathers the touching pairs from Bullet's manifolds first, then compares them with the previous
// step's pairs to choose the hooks. A pair only in the new map enters, one in both stays, and one
// only in the old map exits.
void Scene::updateContacts() {
    std::map<PairKey, Contact> touching;
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const PhysicsObject* A = objectOf(manifold->getBody0());
        const PhysicsObject* B = objectOf(manifold->getBody1());
        if (!A || !B || A->retired || B->retired) continue;
        const bool trigger = A->kind == PhysicsObject::Kind::Trigger || B->kind == PhysicsObject::Kind::Trigger;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            if (!counts(p, trigger)) continue;
            // The contact's part index selects which of the object's colliders was touched.
            Collider* ca = A->colliderAt(p.m_index0);
            Collider* cb = B->colliderAt(p.m_index1);
            // Checked for each point, because colliders on one body may sit on different layers.
            if (!live(ca) || !live(cb) || !layersCollide(layerBits(*ca), layerBits(*cb))) continue;
            // The smaller key always comes first, so the pair has one entry whichever order Bullet
            // reports it in. The objects are swapped along with the colliders to keep velocities
            // and normals on the right side.
            const bool swap = keyOf(*cb) < keyOf(*ca);
            if (swap) std::swap(ca, cb);
            const PhysicsObject& oa = swap ? *B : *A;
            const PhysicsObject& ob = swap ? *A : *B;
            // Only a pair's first accepted point fills in the pair data; later points, even from
            // another manifold, just add to the contact lists.
            auto [it, added] = touching.try_emplace(PairKey{keyOf(*ca), keyOf(*cb)});
            Contact& contact = it->second;
            if (added) {
                contact.a = Ref<Collider>(*ca);
                contact.b = Ref<Collider>(*cb);
                contact.trigger = trigger;
                if (!trigger) {
                    // If a falls at (0, -3, 0) onto a resting b, a is told (0, 3, 0) and b is told
                    // (0, -3, 0).
                    const glm::vec3 va = velocityOf(oa), vb = velocityOf(ob);
                    contact.forA = describe(*cb, ob, vb - va);
                    contact.forB = describe(*ca, oa, va - vb);
                }
            }
            if (trigger) continue;
            // Bullet's normal points at body 0; each side hears it pointing at itself.
            const glm::vec3 point = (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())) * 0.5f;
            glm::vec3 normal = toGlm(p.m_normalWorldOnB);
            // When the pair was swapped, body 0 is side b, so the normal is turned round to point
            // at side a.
            if (&oa != A) normal = -normal;
            contact.forA.contacts.push_back({point, normal, p.getDistance()});
            contact.forB.contacts.push_back({point, -normal, p.getDistance()});
        }
    }

    // The new pairs are in place before any hook runs, while the old ones stay in a local map for
    // comparison.
    std::map<PairKey, Contact> before = std::move(contacts);
    contacts = std::move(touching);
    runHooks([&] {
        // The header has no increment because erase already returns the next entry.
        for (auto it = contacts.begin(); it != contacts.end();) {
            const bool stays = before.count(it->first) > 0;
            Collider* a = it->second.a.get();
            Collider* b = it->second.b.get();
            if (!live(a) || !live(b)) {
                // Switched off by an earlier hook of this step: a pair that never entered is dropped,
                // one that did is left for the switch-off to end with an exit.
                it = stays ? std::next(it) : contacts.erase(it);
                continue;
            }
            if (it->second.trigger) {
                // Solid pairs that go on touching get no hook; only triggers have a stay.
                deliver(it->second, stays ? Hook::TriggerStay : Hook::TriggerEnter);
            } else if (!stays) {
                deliver(it->second, Hook::CollisionEnter);
            }
            ++it;
        }
        for (auto& [key, contact] : before) {
            if (contacts.count(key)) continue;
            // A pair with a collider that has been switched off is skipped here, as its exit
            // belongs to the switch-off.
            if (!live(contact.a.get()) || !live(contact.b.get())) continue;
            deliver(contact, contact.trigger ? Hook::TriggerExit : Hook::CollisionExit);
        }
    });
}

// Both colliders are checked again between the two sides, because the first side's hooks may
// switch either one off. Trigger pairs pass no Collision.
void Scene::deliver(const Contact& c, Hook hook) {
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!live(a) || !live(b)) return;
    deliverTo(*a, *b, c.trigger ? nullptr : &c.forA, hook);
    if (!live(a) || !live(b)) return;
    deliverTo(*b, *a, c.trigger ? nullptr : &c.forB, hook);
}

// The receiver's object hears it, and so does the object of the body it rides with.
void Scene::deliverTo(Collider& receiver, Collider& other, const Collision* collision, Hook hook) {
    // The targets are collected before any hook is called, since a hook may add or remove
    // components. The references are looked up again in the loop, so a component or collider that
    // has gone is skipped.
    std::vector<Ref<Component>> targets;
    GameObject& own = receiver.gameObject();
    for (const auto& c : own.components()) targets.emplace_back(c.get());
    // Without the comparison with the receiver's own object, components beside the body would hear
    // the same hook twice.
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != &own)
        for (const auto& c : body->gameObject().components()) targets.emplace_back(c.get());
    const Ref<Collider> otherRef(other);
    for (const Ref<Component>& ref : targets) {
        Component* target = ref.get();
        Collider* o = otherRef.get();
        if (!target || !o || !target->isActiveAndEnabled()) continue;
        switch (hook) {
            case Hook::TriggerEnter: target->onTriggerEnter(*o); break;
            case Hook::TriggerStay: target->onTriggerStay(*o); break;
            case Hook::TriggerExit: target->onTriggerExit(*o); break;
            // The pointer is set here, because updateContacts picks collision hooks only for pairs
            // that are not triggers.
            case Hook::CollisionEnter: target->onCollisionEnter(*collision); break;
            case Hook::CollisionExit: target->onCollisionExit(*collision); break;
        }
    }
}

}  // namespace quarn::physics_detail
