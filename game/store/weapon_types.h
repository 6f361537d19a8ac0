#pragma once
// Weapon identities and the small enumerations around them. A weapon's value name is also its text
// and the stem of its persistent keys.
#include <optional>
#include <string_view>

namespace quarn::game {

enum class WeaponName : int {
    Unarmed, Flashlight, Knife, M1911, Shotgun, MP5, AK47, M4, Sniper, Katana, Bow, Shield, Grenade, Unused
};

// The slots of the shooter kit's weapon inventory.
enum class GunType : int { Primary = 0, Secondry = 1, Current = 2 };

// The currency of a price: Cash is paid from Dollars, Gold from Gold.
enum class PurchaseType : int { Cash = 0, Gold = 1 };

std::string_view weaponText(WeaponName weapon);
std::optional<WeaponName> weaponFromText(std::string_view text);
std::string_view purchaseTypeText(PurchaseType type);

}  // namespace quarn::game
