#include "game/stealth/stay_with_player.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/player/fps_player.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<StayWithPlayer>("StayWithPlayer");
    return true;
}();
}  // namespace

// In physics steps, ahead of the step, so the volume's contacts are those of where the player is.
void StayWithPlayer::fixedUpdate() {
    if (!player_)
        if (auto* body = world().findObjectOfType<shooter::FPSPlayer>()) player_ = &body->gameObject();
    if (GameObject* body = player_.get()) transform().setPosition(body->transform().position());
}

}  // namespace quarn::game
