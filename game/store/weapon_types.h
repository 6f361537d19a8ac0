#pragma once
// Weapon identities and the small enumerations around them. The identities and the inventory's
// slots are the shooter kit's; a weapon's value name is also the stem of its persistent keys.
#include "kits/shooter/weapons/weapon_name.h"

#include <optional>
#include <string_view>

namespace quarn::game {

using shooter::GunType;
using shooter::WeaponName;
using shooter::weaponFromText;
using shooter::weaponText;

// The currency of a price: Cash is paid from Dollars, Gold from Gold.
enum class PurchaseType : int { Cash = 0, Gold = 1 };

std::string_view purchaseTypeText(PurchaseType type);

}  // namespace quarn::game
