#pragma once
// A coconut on a palm: held in place until something hits it, then it drops under gravity.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"

namespace quarn::shooter {

class FallingFruit : public Component, public DamageReceiver {
public:
    void ApplyDamage(const DamageInfo& damage) override;
    void awake() override;
    bool falling() const { return falling_; }

private:
    bool falling_ = false;
};

}  // namespace quarn::shooter
