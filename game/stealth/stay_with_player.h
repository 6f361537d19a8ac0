#pragma once
// Keeps its object where the player stands, so a volume it carries travels with the player: a
// stealth level's proximity volume that wakes the guards near the player.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace quarn::game {

class StayWithPlayer : public Component {
public:
    void fixedUpdate() override;

private:
    Ref<GameObject> player_;
};

}  // namespace quarn::game
