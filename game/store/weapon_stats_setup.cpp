/*
 * Settles the saved keys of the weapons at scene start, before any store page has to be opened.
 * awake reads the catalogue and hands its categories to prepareWeaponKeys; a catalogue that fails
 * to read leaves the keys untouched.
 */
#include "game/store/weapon_stats_setup.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"
#include "game/store/catalogue_loading.h"
#include "game/store/weapon_keys.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<WeaponStatsSetup>("WeaponStatsSetup").field("catalogueFile", &WeaponStatsSetup::catalogueFile);
    return true;
}();
}  // namespace

void initOwnedKey(const WeaponAttributes& weapon) {
    const std::string key = weapon_keys::owned(weapon.name());
    // A weapon that needs no purchase is marked owned on each run. For the rest, 0 is written just
    // when the key is missing, so an earlier purchase is kept.
    if (!weapon.isWeaponPurchaseable) markWeaponOwned(weapon.name());
    else if (!GameConfiguration::HasKey(key)) GameConfiguration::SetIntegerGameKeyValue(key, 0);
}

void prepareWeaponKeys(std::vector<WeaponCategory>& catalogue) {
    for (WeaponCategory& category : catalogue)
        for (WeaponAttributes& weapon : category.weapons)
            if (weapon.isAvailable) {
                initOwnedKey(weapon);
                applyEffectiveStats(weapon);
            }
}

void WeaponStatsSetup::awake() {
    WeaponCatalogue catalogue = readCatalogueReportingOnce(world(), catalogueFile);
    if (!catalogue.ok()) return;
    prepareWeaponKeys(catalogue.categories);
}

}  // namespace quarn::game
