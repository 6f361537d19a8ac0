#include "kits/shooter/npc/npc_outfit.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/npc/npc_builder.h"

#include <algorithm>
#include <cctype>

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<NpcOutfit>("NpcOutfit")
        .field("enemyType", &NpcOutfit::enemyType)
        .field("model", &NpcOutfit::model)
        .field("weapon", &NpcOutfit::weapon);
    return true;
}();
}  // namespace

void NpcOutfit::awake() { fitOutNpc(gameObject(), enemyType, {model, weapon}); }

WeaponName NpcOutfit::carriedWeapon() const {
    constexpr std::string_view prefix = "weapon_";
    std::string_view stem = weapon;
    if (stem.starts_with(prefix)) stem.remove_prefix(prefix.size());
    const auto sameLetters = [](char a, char b) { return std::tolower(unsigned(a)) == std::tolower(unsigned(b)); };
    for (int i = 0; i < int(WeaponName::Unused); ++i) {
        const std::string_view text = weaponText(WeaponName(i));
        if (std::ranges::equal(text, stem, sameLetters)) return WeaponName(i);
    }
    return WeaponName::Unarmed;
}

}  // namespace quarn::shooter
