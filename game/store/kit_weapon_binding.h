#pragma once
// How the game hands loaded weapon stats to a shooter kit's weapon component: the kit knows nothing
// of the game, so the game registers, per kit weapon type, how to apply the stats to it.
#include "engine/core/game_object.h"

#include <functional>

namespace quarn::game {

struct LoadedWeaponStats {
    int damage = 0;
    int clipSize = 0;
    float range = 0;
    bool haveWeapon = false;  // one of the two equipped weapons
};

// Applies the stats when the object carries its kind of weapon; false when it carries none.
using KitWeaponApplier = std::function<bool(GameObject&, const LoadedWeaponStats&)>;

void registerKitWeapon(KitWeaponApplier applier);
// True when some registered kit weapon on the object took the stats.
bool applyToKitWeapon(GameObject& object, const LoadedWeaponStats& stats);

template <class Weapon, class Apply>
void registerKitWeapon(Apply apply) {
    registerKitWeapon([apply](GameObject& object, const LoadedWeaponStats& stats) {
        Weapon* weapon = object.getComponent<Weapon>();
        if (weapon) apply(*weapon, stats);
        return weapon != nullptr;
    });
}

}  // namespace quarn::game
