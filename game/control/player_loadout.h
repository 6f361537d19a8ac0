#pragma once
// Sets the player's weapons up for a fight: loads every weapon object's stored stats, then puts the
// two equipped weapons in the rig's slots. Sits on the player's rig and runs at its creation.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace quarn::game {

class PlayerLoadout : public Component {
public:
    Ref<GameObject> weapons;  // the object carrying the weapon inventory

    void awake() override;
};

}  // namespace quarn::game
