#pragma once
// A mine: goes off when the player or a character steps into its trigger, or when anything hits it.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"

#include <string>

namespace quarn::shooter {

class Mine : public Component, public DamageReceiver {
public:
    float radius = 5;
    float damage = 120;
    float force = 10;
    std::string effect = "explosion";
    std::string sound = "explosion";

    // Any hurt sets it off.
    void ApplyDamage(const DamageInfo&) override { Detonate(); }
    void Detonate();
    void onTriggerEnter(Collider& other) override;
    bool detonated() const { return detonated_; }

private:
    bool detonated_ = false;
};

}  // namespace quarn::shooter
