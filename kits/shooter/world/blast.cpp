/*
 * Finds the colliders inside a blast sphere, reduces them to distinct owners and distinct rigid
 * bodies, then pushes the bodies before hurting the owners. Push and damage share one linear
 * falloff, measured from the blast's centre to the body's or object's position rather than to the
 * nearest surface. Without a PhysicsWorld service nothing happens.
 */
#include "kits/shooter/world/blast.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kits/shooter/damage/damage_receivers.h"

#include <algorithm>
#include <unordered_set>

namespace quarn::shooter {

namespace {

// The receiver an explosion hurts on one object, in the order a hit object is asked.
void hurt(GameObject& object, const Blast& blast, float amount, glm::vec3 direction) {
    // The player and character branches return, so such an object is hurt through that receiver
    // alone, while the prop receivers below are each asked in turn.
    if (auto* player = object.getComponent<PlayerDamageReceiver>()) {
        player->ApplyDamage(amount, blast.source, false);
        return;
    }
    if (auto* character = object.getComponent<CharacterDamageReceiver>()) {
        CharacterHit hit;
        hit.amount = amount;
        hit.direction = direction;
        hit.attackerPosition = blast.centre;
        hit.attacker = blast.source;
        hit.byPlayer = blast.byPlayer;
        hit.explosion = true;
        hit.weapon = blast.weapon;
        character->ApplyDamage(hit);
        return;
    }
    if (auto* mine = object.getComponent<MineReceiver>()) mine->Detonate();
    if (auto* fruit = object.getComponent<FallingFruitReceiver>()) fruit->ApplyDamage(amount);
    if (auto* breakable = object.getComponent<BreakableReceiver>()) breakable->ApplyDamage(amount);
    if (auto* explosive = object.getComponent<ExplosiveReceiver>()) explosive->ApplyDamage(amount);
}

// A character's or the player's parts answer through their body: it is hurt once.
GameObject* ownerOf(GameObject& object) {
    // The receivers are interfaces, so a dynamic cast crosses to the Component that knows its
    // object; a class implementing either one must derive from Component as well.
    if (auto* character = object.getComponentInParent<CharacterDamageReceiver>())
        return &dynamic_cast<Component*>(character)->gameObject();
    if (auto* player = object.getComponentInParent<PlayerDamageReceiver>())
        return &dynamic_cast<Component*>(player)->gameObject();
    return &object;
}

}  // namespace

float blastFalloff(float distance, float radius) {
    // A zero or negative radius reaches nothing, which also avoids dividing by zero. At distance 2
    // with radius 8 the share is 0.75, so 150 damage becomes 112.5.
    if (radius <= 0) return 0;
    return std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

void applyBlast(World& world, const Blast& blast) {
    auto* physics = world.service<PhysicsWorld>();
    if (!physics) return;
    // Targets are collected first and held as Ref, so each can be checked again in case an earlier
    // target's reaction destroyed it.
    std::vector<Ref<GameObject>> objects;
    std::unordered_set<const GameObject*> seen;
    std::vector<Ref<Rigidbody>> bodies;
    std::unordered_set<const Rigidbody*> pushed;
    for (Collider* collider : physics->overlapSphere(blast.centre, blast.radius, blast.layers, QueryTriggerInteraction::Ignore)) {
        GameObject& object = collider->gameObject();
        GameObject* owner = ownerOf(object);
        // A collider owned by the source or its children adds neither a target nor a body.
        if (blast.source && (&owner->transform() == blast.source || owner->transform().isChildOf(*blast.source))) continue;
        if (seen.insert(owner).second) objects.emplace_back(owner);
        if (Rigidbody* body = collider->attachedRigidbody(); body && pushed.insert(body).second) bodies.emplace_back(body);
    }
    for (const Ref<Rigidbody>& ref : bodies)
        if (Rigidbody* body = ref.get(); body && !body->isKinematic) {
            const glm::vec3 away = body->position() - blast.centre;
            const float distance = glm::length(away);
            const glm::vec3 direction = distance > 1e-3f ? away / distance : glm::vec3(0, 1, 0);
            body->addForce(direction * blast.force * blastFalloff(distance, blast.radius), ForceMode::Impulse);
        }
    // Hurting may set off other explosives, which run their own blasts inside this loop.
    for (const Ref<GameObject>& ref : objects)
        if (GameObject* object = ref.get(); object && !object->destroying()) {
            const glm::vec3 away = object->transform().position() - blast.centre;
            const float distance = glm::length(away);
            const float amount = blast.damage * blastFalloff(distance, blast.radius);
            // An object whose collider overlaps the sphere but whose position lies at or past the
            // radius gets zero and is not hurt.
            if (amount > 0) hurt(*object, blast, amount, distance > 1e-3f ? away / distance : glm::vec3(0));
        }
}

}  // namespace quarn::shooter
