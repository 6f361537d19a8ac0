#include "kits/shooter/npc/player_lookup.h"

#include "kits/shooter/damage/damage_receivers.h"
#include "kits/shooter/layers_and_tags.h"

namespace quarn::shooter {

PlayerParts findPlayer(World& world) {
    for (GameObject* tagged : world.findAllWithTag(tags::Player))
        if (auto* receiver = tagged->getComponentInParent<PlayerDamageReceiver>()) {
            Transform& body = dynamic_cast<Component*>(receiver)->transform();
            return {&body, findPlayerLean(body)};
        }
    return {};
}

Transform* findPlayerLean(Transform& body) {
    auto* lean = body.gameObject().getComponentInChildren<LeanDamageReceiver>();
    return lean ? &dynamic_cast<Component*>(lean)->transform() : nullptr;
}

}  // namespace quarn::shooter
