#pragma once
// Reads the weapon catalogue from its JSON file. Bad content gives one clear error naming the file,
// the place inside it and what was expected, and no catalogue.
#include "game/store/weapon_records.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarn::game {

// A weapon that is deliberately not a store item, with the reason the file gives.
struct WeaponOutsideStore {
    WeaponName weaponName = WeaponName::Unarmed;
    std::string reason;
};

struct WeaponCatalogue {
    std::vector<WeaponCategory> categories;
    std::vector<WeaponOutsideStore> notInStore;
    std::string error;  // empty when the file was read

    bool ok() const { return error.empty(); }
};

// content/weapons.json of the source tree.
std::string defaultCatalogueFile();
WeaponCatalogue loadWeaponCatalogue(const std::string& path);
// `source` names the text in errors.
WeaponCatalogue parseWeaponCatalogue(std::string_view text, std::string_view source);

}  // namespace quarn::game
