#pragma once
// The collider that leans out with the player (layer 20): hits on it hurt the player's body, and it
// slides sideways while a lean is held, carrying the view with it.
#include "engine/core/component.h"
#include "kits/shooter/damage/damage_info.h"

namespace quarn::shooter {

class FPSPlayer;

class LeanCollider : public Component, public DamageReceiver {
public:
    float leanDistance = 0.45f;  // metres sideways at full lean
    float leanSpeed = 4.0f;      // full leans per second

    void ApplyDamage(const DamageInfo& damage) override;
    DamageReceiver& body() override;
    // -1 full left .. 1 full right.
    float lean() const { return lean_; }
    // Sideways offset of the view, in the player's frame.
    float offset() const { return lean_ * leanDistance; }

    void update() override;

private:
    FPSPlayer* player() const;
    float lean_ = 0;
};

}  // namespace quarn::shooter
