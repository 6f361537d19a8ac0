/*
 * Decides which of a ray's hits counts and applies the damage and push of one player hit.
 * countedHit chooses from a list sorted nearest first; deliverPlayerHit then pushes any rigidbody
 * and sends the damage by layer, to a character or to a world object. Objects on other layers get
 * the push alone.
 */
#include "kits/shooter/weapons/hit_delivery.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/shooter/damage/damage_receivers.h"
#include "kits/shooter/layers_and_tags.h"

namespace quarn::shooter {

LayerMask playerShotLayers() { return layerBit(layers::World) | layerBit(layers::Characters); }

namespace {

void hurtCharacter(GameObject& object, const PlayerHit& what, Rigidbody* body) {
    CharacterHit hit;
    hit.amount = what.amount;
    hit.direction = what.direction;
    hit.attacker = what.attacker;
    hit.attackerPosition = what.attacker ? what.attacker->position() : glm::vec3(0);
    hit.byPlayer = true;
    hit.hitBody = body;
    hit.bodyForce = what.force;
    hit.weapon = std::string(weaponText(what.weapon));
    // The body part takes precedence over the character, and only one of them is told, so a hit is
    // not counted twice.
    if (auto* part = object.getComponent<LocationDamageReceiver>()) {
        part->ApplyDamage(hit);
    } else if (auto* character = object.getComponentInParent<CharacterDamageReceiver>()) {
        character->ApplyDamage(hit);
    }
}

void hurtWorldObject(GameObject& object, float amount) {
    // Fruit is checked on its own, but of breakable, explosive and mine only the first one found
    // reacts. A mine goes off whatever the amount.
    if (auto* fruit = object.getComponent<FallingFruitReceiver>()) fruit->ApplyDamage(amount);
    if (auto* breakable = object.getComponent<BreakableReceiver>()) {
        breakable->ApplyDamage(amount);
    } else if (auto* explosive = object.getComponent<ExplosiveReceiver>()) {
        explosive->ApplyDamage(amount);
    } else if (auto* mine = object.getComponent<MineReceiver>()) {
        mine->Detonate();
    }
}

}  // namespace

// The result points into the given vector, so it is valid only while that vector lives unchanged;
// an empty list gives null.
const RaycastHit* countedHit(const std::vector<RaycastHit>& hits) {
    if (hits.empty()) return nullptr;
    const RaycastHit& first = hits.front();
    GameObject* body = first.object.get();
    if (!body || body->layer != layers::Characters || body->getComponent<LocationDamageReceiver>()) return &first;
    // A part behind the body's surface, within the body's own thickness.
    constexpr float kBodyDepth = 0.8f;
    // With the body met at 10.0, a part at 10.3 counts instead, but one at 10.9 is too deep. The
    // loop may stop at the first hit beyond the depth because the list is sorted.
    for (std::size_t i = 1; i < hits.size() && hits[i].distance - first.distance < kBodyDepth; ++i) {
        GameObject* part = hits[i].object.get();
        if (part && part->getComponent<LocationDamageReceiver>() && part->transform().isChildOf(body->transform()))
            return &hits[i];
    }
    return &first;
}

void deliverPlayerHit(const RaycastHit& hit, const PlayerHit& what) {
    GameObject* object = hit.object.get();
    if (!object) return;
    Rigidbody* body = hit.rigidbody.get();
    // A tenth of the force as an impulse: a crate jumps a little, a barrel rocks.
    if (body && what.force > 0) body->addForceAtPosition(what.direction * what.force * 0.1f, hit.point, ForceMode::Impulse);
    if (object->layer == layers::Characters) hurtCharacter(*object, what, body);
    else if (object->layer == layers::World) hurtWorldObject(*object, what.amount);
}

}  // namespace quarn::shooter
