#pragma once
// A body part of a character (its head, say) on a child collider: passes each hit on to the
// character's hit points with its own head-shot flag and damage factor.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"

namespace quarn::shooter {

class LocationDamage : public Component, public DamageReceiver {
public:
    bool headShot = true;
    float damageMultiplier = 1;

    void ApplyDamage(const DamageInfo& damage) override;
    DamageReceiver& body() override;
};

}  // namespace quarn::shooter
