#include "game/store/kit_weapon_binding.h"

#include <vector>

namespace quarn::game {

namespace {
// Type information, like the component table: the same for every world.
std::vector<KitWeaponApplier>& appliers() {
    static std::vector<KitWeaponApplier> list;
    return list;
}
}  // namespace

void registerKitWeapon(KitWeaponApplier applier) { appliers().push_back(std::move(applier)); }

bool applyToKitWeapon(GameObject& object, const LoadedWeaponStats& stats) {
    for (const KitWeaponApplier& apply : appliers())
        if (apply(object, stats)) return true;
    return false;
}

}  // namespace quarn::game
