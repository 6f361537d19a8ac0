#pragma once
// A crate, a window or a fence: takes damage until its hit points are gone, then swaps itself for its
// broken version (when it has one) and goes.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"

#include <string>

namespace quarn::shooter {

class BreakableObject : public Component, public DamageReceiver {
public:
    float hitPoints = 30;
    Ref<GameObject> brokenVersion;  // shown where it stood; left inactive in the scene until then
    std::string effect = "impact_dust";
    std::string sound;  // silent when empty

    void ApplyDamage(const DamageInfo& damage) override;
    bool broken() const { return broken_; }

private:
    bool broken_ = false;
};

}  // namespace quarn::shooter
