#include "game/stealth/stay_with_player.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "game/mission/game_controller.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<StayWithPlayer>("StayWithPlayer");
    return true;
}();
}  // namespace

// In physics steps, ahead of the step, so the volume's contacts are those of where the player is.
void StayWithPlayer::fixedUpdate() {
    GameController* controller = GameController::Instance.get();
    GameObject* player = controller ? controller->fpsPlayer.get() : nullptr;
    if (player) transform().setPosition(player->transform().position());
}

}  // namespace quarn::game
