/*
 * Maps weapon values to text and back through one table indexed by enum value, and uses that table
 * to register the weapon enum with reflection during static initialisation.
 */
#include "kits/shooter/weapons/weapon_name.h"

#include "engine/scene/reflection.h"

#include <array>

namespace quarn::shooter {

namespace {

// The order must match WeaponName: M1911 has value 3, so its text sits at index 3.
constexpr std::array<std::string_view, 14> kWeaponNames = {
    "Unarmed", "Flashlight", "Knife", "M1911", "Shotgun", "MP5", "AK47",
    "M4", "Sniper", "Katana", "Bow", "Shield", "Grenade", "Unused"};

const bool registered = [] {
    std::vector<std::pair<std::string, WeaponName>> weapons;
    for (std::size_t i = 0; i < kWeaponNames.size(); ++i)
        weapons.emplace_back(std::string(kWeaponNames[i]), static_cast<WeaponName>(i));
    reflectEnum<WeaponName>("WeaponName", std::move(weapons));
    reflectEnum<GunType>("GunType", {{"Primary", GunType::Primary}, {"Secondry", GunType::Secondry},
                                     {"Current", GunType::Current}});
    return true;
}();

}  // namespace

std::string_view weaponText(WeaponName weapon) {
    const auto index = static_cast<std::size_t>(weapon);
    // A negative value turns into a huge unsigned index, so it gets Unarmed just as one past the
    // end does.
    return index < kWeaponNames.size() ? kWeaponNames[index] : std::string_view("Unarmed");
}

std::optional<WeaponName> weaponFromText(std::string_view text) {
    for (std::size_t i = 0; i < kWeaponNames.size(); ++i)
        if (kWeaponNames[i] == text) return static_cast<WeaponName>(i);
    return std::nullopt;
}

}  // namespace quarn::shooter
