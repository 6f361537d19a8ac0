/*
 * Applies one explosion to what stands around it. applyBlast works in two stages: it first gathers
 * the bodies to hurt and the rigid bodies to push from the colliders in the sphere, leaving out
 * the source and, if asked, whatever is out of sight. Then it pushes, and last it deals damage.
 * Both effects scale by the same share of distance, and the gathered lists hold handles because
 * dealing damage can destroy objects still waiting in them.
 */
#include "kits/shooter/world/blast.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/layers_and_tags.h"

#include <algorithm>
#include <unordered_set>

namespace quarn::shooter {

namespace {

// Sight runs from just above the centre (a grenade lies on the ground, which must not hide
// anything) to the middle of a standing body.
constexpr glm::vec3 kSightFrom{0, 0.2f, 0};
constexpr glm::vec3 kSightTo{0, 0.5f, 0};

// What one blast hurts: each body once, kept by handle, since hurting one may destroy another.
struct Reached {
    std::vector<Ref<Component>> bodies;
    // Raw pointers serve only to spot duplicates while gathering, before anything is hurt; they
    // are not followed later.
    std::unordered_set<const DamageReceiver*> seen;

    void add(DamageReceiver& body) {
        if (seen.insert(&body).second) bodies.emplace_back(dynamic_cast<Component*>(&body));
    }
};

bool isOwnPart(const Blast& blast, const Transform& at) {
    return blast.source && (&at == blast.source || at.isChildOf(*blast.source));
}

// With edgeShare 0.25 and radius 8, a body 4 m away has falloff 0.5 and share 0.25 + 0.75 * 0.5 =
// 0.625, so damage 150 becomes 93.75.
float shareAt(const Blast& blast, float distance) {
    return blast.edgeShare + (1 - blast.edgeShare) * blastFalloff(distance, blast.radius);
}

// Nothing solid of the world between the blast and the collider (the collider's own object aside).
bool inSight(const Blast& blast, const PhysicsWorld& physics, const Collider& target) {
    const glm::vec3 from = blast.centre + kSightFrom;
    const glm::vec3 to = target.transform().position() + kSightTo - from;
    const float distance = glm::length(to);
    // Too short to give the ray a direction, so the target counts as seen.
    if (distance < 1e-3f) return true;
    auto blocker = physics.raycast(from, to, distance, layerBit(layers::World), QueryTriggerInteraction::Ignore);
    // Roots are compared, so a target on the world layer is not hidden by another part of its own
    // hierarchy.
    return !blocker || &blocker->object->transform().root() == &target.gameObject().transform().root();
}

void push(const Blast& blast, Rigidbody& body) {
    if (body.isKinematic) return;
    const glm::vec3 away = body.position() - blast.centre;
    const float distance = glm::length(away);
    // A body right at the centre has no direction away from it and is thrown straight up.
    const glm::vec3 direction = distance > 1e-3f ? away / distance : glm::vec3(0, 1, 0);
    body.addForce(direction * blast.force * shareAt(blast, distance), ForceMode::Impulse);
}

DamageInfo hurtAt(const Blast& blast, const Component& body) {
    const glm::vec3 away = body.transform().position() - blast.centre;
    const float distance = glm::length(away);
    const float share = shareAt(blast, distance);
    DamageInfo hurt;
    hurt.amount = blast.damage * share;
    hurt.attacker = blast.attacker;
    hurt.inflictor = blast.source;
    hurt.origin = blast.centre;
    hurt.point = body.transform().position();
    // Left at zero at the centre, unlike the push, which goes up there.
    hurt.direction = distance > 1e-3f ? away / distance : glm::vec3(0);
    hurt.means = blast.means;
    hurt.weapon = blast.weapon;
    hurt.byPlayer = blast.byPlayer;
    hurt.bodyForce = blast.force * share;
    return hurt;
}

}  // namespace

float blastFalloff(float distance, float radius) {
    if (radius <= 0) return 0;
    // The clamp matters because a collider can reach into the sphere while its body's position
    // lies outside: 10 m at radius 8 gives -0.25, which becomes 0.
    return std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

void applyBlast(World& world, const Blast& blast) {
    auto* physics = world.service<PhysicsWorld>();
    if (!physics) return;
    Reached reached;
    std::vector<Ref<Rigidbody>> bodies;
    std::unordered_set<const Rigidbody*> pushed;
    for (Collider* collider : physics->overlapSphere(blast.centre, blast.radius, blast.layers, QueryTriggerInteraction::Ignore)) {
        GameObject& object = collider->gameObject();
        // Sight is tested for each collider, so one visible part is enough for the whole body to
        // be reached.
        if (isOwnPart(blast, object.transform()) || (blast.needsSight && !inSight(blast, *physics, *collider))) continue;
        // A part that was hit leads to the body it belongs to, which may sit on another object, so
        // the source is ruled out again there.
        for (DamageReceiver* receiver : receiversOf(object))
            if (DamageReceiver& body = receiver->body(); !isOwnPart(blast, dynamic_cast<Component&>(body).transform()))
                reached.add(body);
        if (Rigidbody* body = collider->attachedRigidbody(); body && pushed.insert(body).second) bodies.emplace_back(body);
    }
    // Pushing comes first, while everything gathered is still in place.
    for (const Ref<Rigidbody>& ref : bodies)
        if (Rigidbody* body = ref.get()) push(blast, *body);
    // Hurting may set off other explosives, which run their own blasts inside this loop.
    for (const Ref<Component>& ref : reached.bodies)
        if (Component* body = ref.get(); body && !body->gameObject().destroying())
            if (const DamageInfo hurt = hurtAt(blast, *body); hurt.amount > 0)
                dynamic_cast<DamageReceiver*>(body)->ApplyDamage(hurt);
}

}  // namespace quarn::shooter
