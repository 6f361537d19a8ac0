/*
 * Turns catalogue JSON into records through reflection, then checks the rules that the field types
 * can't express. Both entry points end in readCatalogue(), which returns either the complete
 * catalogue or an empty one with the first error. The checks go down from catalogue to category,
 * weapon and upgrade step, and each gets the JSON path of its record so that an error can name the
 * place. A single Rules object carries the file along, and one set of placed weapons spans all
 * categories.
 */
#include "game/store/weapon_catalogue.h"

#include "game/state/game_world.h"

#include "engine/scene/data_file.h"

#include <fmt/format.h>

#include <set>

namespace quarn::game {

namespace {

// The field names are also the JSON keys that the rules below test, so renaming one here means
// changing those strings too. The error member is left out because readCatalogue() fills it.
const bool registered = [] {
    reflectRecord<WeaponOutsideStore>("WeaponOutsideStore")
        .field("weaponName", &WeaponOutsideStore::weaponName)
        .field("reason", &WeaponOutsideStore::reason);
    reflectRecord<WeaponCatalogue>("WeaponCatalogue")
        .field("categories", &WeaponCatalogue::categories)
        .field("notInStore", &WeaponCatalogue::notInStore);
    return true;
}();

// The rules of a catalogue that the fields' kinds do not say: which keys must be there, the least
// value of each number, and that a weapon has one record at most. Stops at the first broken rule.
class Rules {
public:
    explicit Rules(DataFile& file) : file_(file) {}

    // Tests the file and not the record, because a missing key leaves a default in the record that
    // looks like a real value.
    bool required(const std::string& at, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (!file_.has(at + "/" + key)) return file_.fail(at, fmt::format("expected the key \"{}\"", key));
        return true;
    }
    bool atLeast(const std::string& at, int value, int least) {
        // An absent key passes whatever the record holds, as there is no place in the file to
        // point at. Keys that must exist need required() as well.
        if (value >= least || !file_.has(at)) return true;
        return file_.fail(at, fmt::format("expected a whole number from {}, found {}", least, value));
    }
    bool fail(const std::string& at, const std::string& message) { return file_.fail(at, message); }
    bool has(const std::string& at) const { return file_.has(at); }

private:
    DataFile& file_;
};

bool checkWatchVideo(Rules& r, const WatchVideoAttributes& video, const std::string& at) {
    // Without a watchVideo entry the count keeps its default of 0, which meets the minimum.
    return r.atLeast(at + "/totalVideosCount", video.totalVideosCount, 0);
}

bool checkPrice(Rules& r, const WeaponPurchaseable& price, const std::string& at) {
    return r.required(at, {"purchaseType", "weaponPrice"}) && r.atLeast(at + "/weaponPrice", price.weaponPrice, 0) &&
           checkWatchVideo(r, price.watchVideo, at + "/watchVideo");
}

bool checkUpgrade(Rules& r, const WeaponUpgrades& step, const std::string& at) {
    return r.required(at, {"purchaseType", "upgradePrice", "weaponDamage", "weaponClipSize", "weaponRange"}) &&
           r.atLeast(at + "/upgradePrice", step.upgradePrice, 0) && r.atLeast(at + "/weaponDamage", step.weaponDamage, 0) &&
           r.atLeast(at + "/weaponClipSize", step.weaponClipSize, 0) && r.atLeast(at + "/weaponRange", step.weaponRange, 0) &&
           checkWatchVideo(r, step.watchVideo, at + "/watchVideo");
}

bool checkWeapon(Rules& r, WeaponAttributes& w, const std::string& at) {
    if (!r.required(at, {"weaponName", "weaponDamage", "weaponClipSize", "weaponRange"})) return false;
    // The store finds the showcase models in its own scene.
    if (r.has(at + "/weaponObj")) return r.fail(at + "/weaponObj", "expected no showcase object in the catalogue");
    // These values may be left out only where required() above doesn't name them: weaponIndex and
    // weaponLevel. The lower bound on weaponIndex matters because the equipment screen uses it to
    // index its models.
    if (!r.atLeast(at + "/weaponDamage", w.weaponDamage, 0) || !r.atLeast(at + "/weaponClipSize", w.weaponClipSize, 0) ||
        !r.atLeast(at + "/weaponRange", w.weaponRange, 0) || !r.atLeast(at + "/weaponIndex", w.weaponIndex, 0) ||
        !r.atLeast(at + "/weaponLevel", w.weaponLevel, 0))
        return false;
    // Presence is tested, not the value, so an explicit 0 stays 0. A weapon whose enum value is 7
    // and which has no index in the file gets 7. This write is why the record is passed without
    // const.
    if (!r.has(at + "/weaponIndex")) w.weaponIndex = static_cast<int>(w.weaponName);
    if (w.isWeaponPurchaseable && !r.required(at, {"purchasingAttributes"})) return false;
    // A price that is present is checked even when the weapon is not for sale, so a bad one is
    // refused either way.
    if (r.has(at + "/purchasingAttributes") && !checkPrice(r, w.purchasingAttributes, at + "/purchasingAttributes")) return false;
    // The error points at the empty list when the file has one, otherwise at the weapon itself.
    if (w.isWeaponUpgradeable && w.weaponUpgrades.empty())
        return r.fail(at + (r.has(at + "/weaponUpgrades") ? "/weaponUpgrades" : ""), "expected at least one upgrade step for an upgradeable weapon");
    for (std::size_t i = 0; i < w.weaponUpgrades.size(); ++i)
        if (!checkUpgrade(r, w.weaponUpgrades[i], fmt::format("{}/weaponUpgrades/{}", at, i))) return false;
    return true;
}

bool checkCategory(Rules& r, WeaponCategory& c, const std::string& at, std::set<WeaponName>& placed) {
    if (!r.required(at, {"weaponCategory", "max_WeaponDamage", "max_WeaponClip", "max_WeaponRange", "weapons"})) return false;
    if (c.weaponCategory.empty()) return r.fail(at + "/weaponCategory", "expected a category name, found an empty string");
    // The bars divide by these.
    if (!r.atLeast(at + "/max_WeaponDamage", c.max_WeaponDamage, 1) || !r.atLeast(at + "/max_WeaponClip", c.max_WeaponClip, 1) ||
        !r.atLeast(at + "/max_WeaponRange", c.max_WeaponRange, 1))
        return false;
    for (std::size_t i = 0; i < c.weapons.size(); ++i) {
        const std::string weaponAt = fmt::format("{}/weapons/{}", at, i);
        // Runs before the weapon enters the set, so weaponName is known to be present in the file
        // and not just the default.
        if (!checkWeapon(r, c.weapons[i], weaponAt)) return false;
        // One weapon's keys cannot describe two records.
        if (!placed.insert(c.weapons[i].weaponName).second)
            return r.fail(weaponAt + "/weaponName", fmt::format("expected each weapon once; {} appears more than once", c.weapons[i].name()));
    }
    return true;
}

bool checkCatalogue(DataFile& file, WeaponCatalogue& catalogue) {
    Rules r(file);
    if (!r.required("", {"categories"})) return false;
    // Shared by all categories, so a weapon is refused when it is repeated across two of them as
    // well as within one.
    std::set<WeaponName> placed;
    for (std::size_t i = 0; i < catalogue.categories.size(); ++i)
        if (!checkCategory(r, catalogue.categories[i], fmt::format("/categories/{}", i), placed)) return false;
    // Comes after the categories because the set must be complete before it can show that a weapon
    // is in none of them.
    for (std::size_t i = 0; i < catalogue.notInStore.size(); ++i) {
        const std::string at = fmt::format("/notInStore/{}", i);
        if (!r.required(at, {"weaponName", "reason"})) return false;
        if (placed.count(catalogue.notInStore[i].weaponName))
            return r.fail(at + "/weaponName", fmt::format("expected a weapon outside every category; {} is also in a category",
                                                          weaponText(catalogue.notInStore[i].weaponName)));
    }
    return true;
}

WeaponCatalogue readCatalogue(DataFile file) {
    WeaponCatalogue catalogue;
    // The rules run only when the whole read succeeded, so they never judge half-filled records.
    if (file.read(catalogue) && checkCatalogue(file, catalogue)) return catalogue;
    // A fresh catalogue carries the error, which keeps records that were already read from
    // reaching the caller.
    WeaponCatalogue refused;
    refused.error = file.firstError();
    return refused;
}

}  // namespace

std::string defaultCatalogueFile() { return contentPath("weapons.json"); }

WeaponCatalogue parseWeaponCatalogue(std::string_view text, std::string_view source) {
    return readCatalogue(DataFile::parse(std::string(text), std::string(source)));
}

WeaponCatalogue loadWeaponCatalogue(const std::string& path) { return readCatalogue(DataFile::load(path)); }

}  // namespace quarn::game
