/*
 * Looks up the body first and the lean collider from it, so without a main player both pointers
 * are null, while a body lacking a lean collider still comes back.
 */
#include "kits/shooter/npc/player_lookup.h"

#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/player/lean_collider.h"

namespace quarn::shooter {

PlayerParts findPlayer(World& world) {
    GameObject* player = CameraControl::mainPlayer(world);
    if (!player) return {};
    return {&player->transform(), findPlayerLean(player->transform())};
}

Transform* findPlayerLean(Transform& body) {
    auto* lean = body.gameObject().getComponentInChildren<LeanCollider>();
    return lean ? &lean->transform() : nullptr;
}

}  // namespace quarn::shooter
