/*
 * Resolves the player through the main camera's control; without a player both parts are null,
 * while a player without a lean receiver still yields its body.
 */
#include "kits/shooter/npc/player_lookup.h"

#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/damage_receivers.h"

namespace quarn::shooter {

PlayerParts findPlayer(World& world) {
    GameObject* player = CameraControl::mainPlayer(world);
    if (!player) return {};
    return {&player->transform(), findPlayerLean(player->transform())};
}

Transform* findPlayerLean(Transform& body) {
    auto* lean = body.gameObject().getComponentInChildren<LeanDamageReceiver>();
    return lean ? &dynamic_cast<Component*>(lean)->transform() : nullptr;
}

}  // namespace quarn::shooter
