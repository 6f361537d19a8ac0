#pragma once
// Sits on a car while a computer fighter drives it and passes every hurt the car takes (shots,
// blasts, crashes) on to that driver, which takes its share through the one damage path.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"

namespace quarn::vehicle {

class FighterDriver;

class DriverHurtRelay : public Component, public shooter::DamageReceiver {
public:
    Ref<FighterDriver> driver;

    void ApplyDamage(const shooter::DamageInfo& damage) override;
};

}  // namespace quarn::vehicle
