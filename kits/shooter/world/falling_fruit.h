#pragma once
// A coconut on a palm: held in place until something hits it, then it drops under gravity.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_receivers.h"

namespace quarn::shooter {

class FallingFruit : public Component, public FallingFruitReceiver {
public:
    void ApplyDamage(float amount) override;
    void awake() override;
    bool falling() const { return falling_; }

private:
    bool falling_ = false;
};

}  // namespace quarn::shooter
