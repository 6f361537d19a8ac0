/*
 * Decides which of a ray's hits counts and passes a single hit on as a push followed by damage.
 * Body parts are told from whole bodies by asking the object's DamageReceiver.
 */
#include "kits/shooter/weapons/hit_delivery.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/layers_and_tags.h"

namespace quarn::shooter {

LayerMask playerShotLayers() { return layerBit(layers::World) | layerBit(layers::Characters); }

namespace {

bool isBodyPart(GameObject& object) {
    auto* receiver = object.getComponent<DamageReceiver>();
    return receiver && receiver->isBodyPart();
}

}  // namespace

const RaycastHit* countedHit(const std::vector<RaycastHit>& hits) {
    if (hits.empty()) return nullptr;
    const RaycastHit& first = hits.front();
    GameObject* body = first.object.get();
    // Walls, other objects and parts struck directly count as they are; only a character's outer
    // body calls for a look behind it.
    if (!body || body->layer != layers::Characters || isBodyPart(*body)) return &first;
    // A part behind the body's surface, within the body's own thickness.
    constexpr float kBodyDepth = 0.8f;
    // The distance test ends the loop, so the hits must come nearest first. With the body met at
    // 10.0 m, a head at 10.3 m counts and one at 10.9 m does not. The parent check keeps a second
    // character standing close behind from taking the shot.
    for (std::size_t i = 1; i < hits.size() && hits[i].distance - first.distance < kBodyDepth; ++i) {
        GameObject* part = hits[i].object.get();
        if (part && isBodyPart(*part) && part->transform().isChildOf(body->transform())) return &hits[i];
    }
    return &first;
}

void deliverHit(const RaycastHit& hit, DamageInfo damage) {
    GameObject* object = hit.object.get();
    if (!object) return;
    Rigidbody* body = hit.rigidbody.get();
    // A tenth of the force as an impulse: a crate jumps a little, a barrel rocks.
    if (body && damage.bodyForce > 0)
        body->addForceAtPosition(damage.direction * damage.bodyForce * 0.1f, hit.point, ForceMode::Impulse);
    // The hurt was passed by value, so filling in the point and body leaves the caller's own
    // record unchanged; an arrow keeps its hit as it was.
    damage.point = hit.point;
    damage.hitBody = body;
    deliverDamage(*object, damage);
}

}  // namespace quarn::shooter
