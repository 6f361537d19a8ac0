#include "kits/shooter/weapons/thrown_grenade.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/effect_spawn.h"

#include <algorithm>
#include <set>

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<ThrownGrenade>("ThrownGrenade")
        .field("fuse", &ThrownGrenade::fuse)
        .field("radius", &ThrownGrenade::radius)
        .field("damage", &ThrownGrenade::damage)
        .field("push", &ThrownGrenade::push);
    return true;
}();

constexpr float kBlastNoise = 60;

// Nothing solid of the world between the blast and the collider (the collider itself aside).
bool inSight(const PhysicsWorld& physics, glm::vec3 centre, const Collider& target, glm::vec3 at) {
    const glm::vec3 to = at - centre;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return true;
    auto blocker = physics.raycast(centre, to, distance, layerBit(layers::World), QueryTriggerInteraction::Ignore);
    return !blocker || &blocker->object->transform().root() == &target.gameObject().transform().root();
}
}  // namespace

DamageInfo ThrownGrenade::hurtFrom(glm::vec3 centre, glm::vec3 away, float amount, float force) {
    DamageInfo hurt;
    hurt.amount = amount;
    hurt.attacker = thrower.get();
    hurt.inflictor = &transform();
    hurt.origin = centre;
    hurt.point = centre;
    hurt.direction = away;
    hurt.means = MeansOfDeath::Grenade;
    hurt.weapon = WeaponName::Grenade;
    hurt.byPlayer = thrower.get() != nullptr;
    hurt.bodyForce = force;
    return hurt;
}

void ThrownGrenade::fixedUpdate() {
    if (exploded_) return;
    burnt_ += time().deltaTime;
    if (burnt_ >= fuse) explode();
}

void ThrownGrenade::explode() {
    if (exploded_) return;
    exploded_ = true;
    const glm::vec3 centre = transform().position();
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (physics) {
        std::set<const void*> reached;  // each receiver hurt once, however many of its colliders are near
        for (Collider* c : physics->overlapSphere(centre, radius, kShotLayers, QueryTriggerInteraction::Ignore)) {
            GameObject& o = c->gameObject();
            if (o.transform().isChildOf(transform()) || &o == &gameObject()) continue;
            const glm::vec3 at = o.transform().position();
            const float distance = glm::distance(centre, at);
            // From just above where the grenade lies to the target's middle, so the ground never hides it.
            if (!inSight(*physics, centre + glm::vec3(0, 0.2f, 0), *c, at + glm::vec3(0, 0.5f, 0))) continue;
            const float share = 1.0f - 0.5f * std::clamp(distance / radius, 0.0f, 1.0f);
            const float amount = damage * share;
            const glm::vec3 away = distance > 1e-3f ? (at - centre) / distance : glm::vec3(0, 1, 0);
            if (Rigidbody* body = c->attachedRigidbody(); body && reached.insert(body).second)
                body->addForceAtPosition(away * push * share, centre, ForceMode::Impulse);
            for (DamageReceiver* receiver : receiversOf(o))
                if (DamageReceiver& body = receiver->body(); reached.insert(&body).second)
                    body.ApplyDamage(hurtFrom(centre, away, amount, push * share));
        }
    }
    spawnEffect(world(), "explosion", centre, {0, 1, 0});
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot("explosion");
    ShooterEvents& events = ShooterEvents::of(world());
    events.detonations.invoke(centre, radius, gameObject());
    events.noises.invoke(centre, kBlastNoise, thrower.get());
    // The sound plays out; then the grenade goes.
    for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->setEnabled(false);
    invoke("remove", 2.0, [this] { world().destroy(gameObject()); });
}

}  // namespace quarn::shooter
