#pragma once
// Weapon identities and the inventory's slots. A weapon's value name is also its text (and, for the
// game, the stem of its stored keys).
#include <optional>
#include <string_view>

namespace quarn::shooter {

enum class WeaponName : int {
    Unarmed, Flashlight, Knife, M1911, Shotgun, MP5, AK47, M4, Sniper, Katana, Bow, Shield, Grenade, Unused
};

// The slots of the weapon inventory.
enum class GunType : int { Primary = 0, Secondry = 1, Current = 2 };

std::string_view weaponText(WeaponName weapon);
std::optional<WeaponName> weaponFromText(std::string_view text);

}  // namespace quarn::shooter
