#include "game/store/weapon_catalogue.h"

#include "game/state/game_world.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace quarn::game {

namespace {

using json = nlohmann::json;

// The reason a catalogue is refused; carries the JSON pointer of the offending value.
struct CatalogueError {
    std::string pointer;
    std::string message;
};

std::string describe(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Walks one JSON object, remembering where it is so every complaint can name the place.
class Reader {
public:
    Reader(const json& value, std::string pointer) : value_(value), pointer_(std::move(pointer)) {
        if (!value_.is_object()) fail("", "expected an object, found " + describe(value_));
    }

    [[noreturn]] void fail(const std::string& key, const std::string& message) const {
        throw CatalogueError{key.empty() ? pointer_ : pointer_ + "/" + key, message};
    }
    std::string at(const std::string& key) const { return pointer_ + "/" + key; }
    const json* find(const std::string& key) {
        seen_.insert(key);
        auto it = value_.find(key);
        return it == value_.end() ? nullptr : &*it;
    }
    const json& require(const std::string& key) {
        if (const json* v = find(key)) return *v;
        fail(key, "is missing");
    }

    int integer(const std::string& key, int minimum, std::optional<int> fallback = std::nullopt) {
        const json* v = fallback ? find(key) : &require(key);
        if (!v) return *fallback;
        if (!v->is_number_integer()) fail(key, "expected a whole number, found " + describe(*v));
        const auto n = v->get<long long>();
        if (n < minimum || n > INT32_MAX)
            fail(key, "expected a whole number from " + std::to_string(minimum) + ", found " + describe(*v));
        return static_cast<int>(n);
    }
    bool flag(const std::string& key, bool fallback) {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(key, "expected true or false, found " + describe(*v));
        return v->get<bool>();
    }
    std::string text(const std::string& key, std::optional<std::string> fallback = std::nullopt) {
        const json* v = fallback ? find(key) : &require(key);
        if (!v) return *fallback;
        if (!v->is_string()) fail(key, "expected a text, found " + describe(*v));
        return v->get<std::string>();
    }
    WeaponName weapon(const std::string& key) {
        const json& v = require(key);
        if (v.is_string())
            if (auto w = weaponFromText(v.get<std::string>())) return *w;
        fail(key, "expected a weapon name (Unarmed, Flashlight, Knife, M1911, Shotgun, MP5, AK47, M4, Sniper, "
                  "Katana, Bow, Shield, Grenade or Unused), found " + describe(v));
    }
    PurchaseType currency(const std::string& key) {
        const json& v = require(key);
        if (v == "Cash") return PurchaseType::Cash;
        if (v == "Gold") return PurchaseType::Gold;
        fail(key, "expected \"Cash\" or \"Gold\", found " + describe(v));
    }
    const json& array(const std::string& key, bool required = true) {
        static const json empty = json::array();
        const json* v = required ? &require(key) : find(key);
        if (!v) return empty;
        if (!v->is_array()) fail(key, "expected a list, found " + describe(*v));
        return *v;
    }
    // A misspelt key would otherwise be silently ignored and its default used.
    void rejectUnknownKeys() const {
        for (const auto& [key, _] : value_.items())
            if (!seen_.count(key)) fail(key, "is not a known key here");
    }

private:
    const json& value_;
    std::string pointer_;
    std::set<std::string> seen_;
};

WatchVideoAttributes readWatchVideo(Reader& parent, const std::string& key) {
    WatchVideoAttributes video;
    const json* v = parent.find(key);
    if (!v) return video;
    Reader r(*v, parent.at(key));
    video.isItemAvaiableOnRewardedVideo = r.flag("isItemAvaiableOnRewardedVideo", false);
    video.totalVideosCount = r.integer("totalVideosCount", 0, 0);
    r.rejectUnknownKeys();
    return video;
}

WeaponUpgrades readUpgrade(const json& value, const std::string& pointer) {
    Reader r(value, pointer);
    WeaponUpgrades step;
    step.upgradeCount = r.text("upgradeCount", "");
    step.purchaseType = r.currency("purchaseType");
    step.upgradePrice = r.integer("upgradePrice", 0);
    step.weaponDamage = r.integer("weaponDamage", 0);
    step.weaponClipSize = r.integer("weaponClipSize", 0);
    step.weaponRange = r.integer("weaponRange", 0);
    step.watchVideo = readWatchVideo(r, "watchVideo");
    r.rejectUnknownKeys();
    return step;
}

WeaponPurchaseable readPrice(Reader& parent, bool required) {
    WeaponPurchaseable price;
    const json* v = required ? &parent.require("purchasingAttributes") : parent.find("purchasingAttributes");
    if (!v) return price;
    Reader r(*v, parent.at("purchasingAttributes"));
    price.purchaseType = r.currency("purchaseType");
    price.weaponPrice = r.integer("weaponPrice", 0);
    price.watchVideo = readWatchVideo(r, "watchVideo");
    r.rejectUnknownKeys();
    return price;
}

WeaponAttributes readWeapon(const json& value, const std::string& pointer) {
    Reader r(value, pointer);
    WeaponAttributes w;
    w.weaponName = r.weapon("weaponName");
    w.weaponIcon = r.text("weaponIcon", "");
    w.weaponDamage = r.integer("weaponDamage", 0);
    w.weaponClipSize = r.integer("weaponClipSize", 0);
    w.weaponRange = r.integer("weaponRange", 0);
    w.weaponIndex = r.integer("weaponIndex", 0, static_cast<int>(w.weaponName));
    w.isAvailable = r.flag("isAvailable", true);
    w.isWeaponPurchaseable = r.flag("isWeaponPurchaseable", false);
    w.isWeaponUpgradeable = r.flag("isWeaponUpgradeable", false);
    w.purchasingAttributes = readPrice(r, w.isWeaponPurchaseable);
    const json& steps = r.array("weaponUpgrades", w.isWeaponUpgradeable);
    for (std::size_t i = 0; i < steps.size(); ++i)
        w.weaponUpgrades.push_back(readUpgrade(steps[i], r.at("weaponUpgrades") + "/" + std::to_string(i)));
    if (w.isWeaponUpgradeable && w.weaponUpgrades.empty())
        r.fail("weaponUpgrades", "expected at least one upgrade step for an upgradeable weapon");
    w.weaponLevel = r.integer("weaponLevel", 0, 0);
    r.rejectUnknownKeys();
    return w;
}

WeaponCategory readCategory(const json& value, const std::string& pointer, std::set<WeaponName>& placed) {
    Reader r(value, pointer);
    WeaponCategory c;
    c.weaponCategory = r.text("weaponCategory");
    if (c.weaponCategory.empty()) r.fail("weaponCategory", "expected a category name, found an empty text");
    // The bars divide by these.
    c.max_WeaponDamage = r.integer("max_WeaponDamage", 1);
    c.max_WeaponClip = r.integer("max_WeaponClip", 1);
    c.max_WeaponRange = r.integer("max_WeaponRange", 1);
    const json& weapons = r.array("weapons");
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const std::string at = r.at("weapons") + "/" + std::to_string(i);
        c.weapons.push_back(readWeapon(weapons[i], at));
        // One weapon's keys cannot describe two records.
        if (!placed.insert(c.weapons.back().weaponName).second)
            throw CatalogueError{at + "/weaponName",
                                 "weapon " + std::string(c.weapons.back().name()) + " appears more than once"};
    }
    r.rejectUnknownKeys();
    return c;
}

void readCatalogue(const json& root, WeaponCatalogue& out) {
    Reader r(root, "");
    std::set<WeaponName> placed;
    const json& categories = r.array("categories");
    for (std::size_t i = 0; i < categories.size(); ++i)
        out.categories.push_back(readCategory(categories[i], "/categories/" + std::to_string(i), placed));
    const json& outside = r.array("notInStore", false);
    for (std::size_t i = 0; i < outside.size(); ++i) {
        Reader entry(outside[i], "/notInStore/" + std::to_string(i));
        WeaponOutsideStore item{entry.weapon("weaponName"), entry.text("reason")};
        if (placed.count(item.weaponName))
            entry.fail("weaponName", "weapon " + std::string(weaponText(item.weaponName)) + " is also in a category");
        entry.rejectUnknownKeys();
        out.notInStore.push_back(std::move(item));
    }
    r.rejectUnknownKeys();
}

}  // namespace

std::string defaultCatalogueFile() { return contentPath("weapons.json"); }

WeaponCatalogue parseWeaponCatalogue(std::string_view text, std::string_view source) {
    WeaponCatalogue catalogue;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        catalogue.error = std::string(source) + ": not valid JSON (byte " + std::to_string(e.byte) + ")";
        return catalogue;
    }
    try {
        readCatalogue(root, catalogue);
    } catch (const CatalogueError& e) {
        WeaponCatalogue refused;
        refused.error = std::string(source) + ": " + (e.pointer.empty() ? "/" : e.pointer) + " " + e.message;
        return refused;
    }
    return catalogue;
}

WeaponCatalogue loadWeaponCatalogue(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        WeaponCatalogue missing;
        missing.error = path + ": cannot open the weapon catalogue";
        return missing;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parseWeaponCatalogue(text.str(), path);
}

}  // namespace quarn::game
