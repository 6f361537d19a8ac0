/*
 * Checks how the catalogue JSON is read, and then the catalogue file the game ships with. The
 * first tests pass text to parseWeaponCatalogue: one good sample that shows the defaults, and a
 * table of bad ones whose errors must name the file and the place. The ShippedCatalogue tests load
 * the default file and walk through its categories and weapons, checking rules on stock, upgrade
 * steps and prices. Those rules concern the content of the file, so editing the catalogue can
 * break them without any change to code.
 */
#include "game/store/weapon_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quarn::game {
namespace {

// The two weapons divide the optional fields between them. M1911 leaves out weaponIndex,
// isAvailable and everything about purchasing, so its values show the defaults; Knife sets those
// fields and leaves out the icon and the upgrades.
constexpr const char* kSmall = R"({
  "categories": [
    {"weaponCategory": "Pistols", "max_WeaponDamage": 50, "max_WeaponClip": 20, "max_WeaponRange": 100,
     "weapons": [
       {"weaponName": "M1911", "weaponIcon": "icon_pistol", "weaponDamage": 20, "weaponClipSize": 7,
        "weaponRange": 60, "isWeaponUpgradeable": true,
        "weaponUpgrades": [{"purchaseType": "Gold", "upgradePrice": 25, "weaponDamage": 24,
                            "weaponClipSize": 8, "weaponRange": 70}]},
       {"weaponName": "Knife", "weaponDamage": 35, "weaponClipSize": 0, "weaponRange": 2, "weaponIndex": 9,
        "isAvailable": false, "isWeaponPurchaseable": true,
        "purchasingAttributes": {"purchaseType": "Cash", "weaponPrice": 150}}]}],
  "notInStore": [{"weaponName": "Grenade", "reason": "thrown"}]
})";

TEST(WeaponCatalogue, ReadsRecordsWithTheirDefaults) {
    const WeaponCatalogue c = parseWeaponCatalogue(kSmall, "small.json");
    // Fatal, like the size checks below, because the following lines index into the lists.
    ASSERT_TRUE(c.ok()) << c.error;
    ASSERT_EQ(c.categories.size(), 1u);
    const WeaponCategory& pistols = c.categories[0];
    EXPECT_EQ(pistols.weaponCategory, "Pistols");
    EXPECT_EQ(pistols.max_WeaponClip, 20);
    ASSERT_EQ(pistols.weapons.size(), 2u);
    const WeaponAttributes& m1911 = pistols.weapons[0];
    EXPECT_EQ(m1911.weaponName, WeaponName::M1911);
    EXPECT_TRUE(m1911.isAvailable);
    EXPECT_FALSE(m1911.isWeaponPurchaseable);
    // Without a weaponIndex in the file the weapon's enum value is used; Knife gives 9 and keeps
    // it.
    EXPECT_EQ(m1911.weaponIndex, static_cast<int>(WeaponName::M1911));
    ASSERT_EQ(m1911.upgradeSteps(), 1);
    EXPECT_EQ(m1911.weaponUpgrades[0].purchaseType, PurchaseType::Gold);
    EXPECT_EQ(m1911.weaponUpgrades[0].weaponRange, 70);
    const WeaponAttributes& knife = pistols.weapons[1];
    EXPECT_FALSE(knife.isAvailable);
    EXPECT_EQ(knife.weaponIndex, 9);
    EXPECT_EQ(knife.purchasingAttributes.weaponPrice, 150);
    ASSERT_EQ(c.notInStore.size(), 1u);
    EXPECT_EQ(c.notInStore[0].weaponName, WeaponName::Grenade);
}

// One rejected text. The first field only labels a failure message; the text is a std::string
// because most cases are put together by withWeapon().
struct BadCase {
    const char* what;
    std::string text;
    const char* expected;  // a fragment of the error
};

// Leaves the weapons array, its category, the categories array and the top-level object open;
// withWeapon() closes them. The category's maxima are 1, the lowest value accepted, so the error
// comes from the weapon a case adds.
constexpr const char* kWeaponHead =
    R"({"categories": [{"weaponCategory": "A", "max_WeaponDamage": 1, "max_WeaponClip": 1, "max_WeaponRange": 1, "weapons": [)";

// The tail closes only what kWeaponHead opened, so the argument must be complete weapon objects,
// separated by commas if there are several.
std::string withWeapon(const std::string& weapon) { return std::string(kWeaponHead) + weapon + "]}]}"; }

TEST(WeaponCatalogue, RefusesBadContentNamingTheFileAndThePlace) {
    // Stops before the closing brace so that a case can add fields and then close the object. A
    // case may repeat a field: "stat as text" gives weaponClipSize again as "30", and the expected
    // error quotes that later value.
    const std::string plain = R"({"weaponName": "M4", "weaponDamage": 1, "weaponClipSize": 1, "weaponRange": 1)";
    // Positions in the expected errors count the characters of these raw strings, including line
    // breaks and indentation. In "negative price" the second line starts with 13 spaces and -5
    // then stands at column 78, so indenting it differently changes the expected column. The last
    // case cuts off the final brace of a complete text to add notInStore at the top level.
    const BadCase cases[] = {
        {"broken JSON", "{\"categories\": [", "bad.json: not valid JSON"},
        {"no categories", "{}", "bad.json: at the top level: expected the key \"categories\" (line 1, column 1)"},
        {"unknown weapon", withWeapon(R"({"weaponName": "M16"})"),
         "at /categories/0/weapons/0/weaponName: expected a WeaponName name (Unarmed, Flashlight, "},
        {"stat as text", withWeapon(plain + R"(, "weaponClipSize": "30"})"), "at /categories/0/weapons/0/weaponClipSize: expected a whole number from -2147483648 to 2147483647, found the string \"30\""},
        {"negative price", withWeapon(plain + R"(, "isWeaponPurchaseable": true,
             "purchasingAttributes": {"purchaseType": "Cash", "weaponPrice": -5}})"),
         "at /categories/0/weapons/0/purchasingAttributes/weaponPrice: expected a whole number from 0, found -5 (line 2, column 78)"},
        {"unknown currency", withWeapon(plain + R"(, "isWeaponPurchaseable": true,
             "purchasingAttributes": {"purchaseType": "Gems", "weaponPrice": 5}})"),
         "purchaseType: expected a PurchaseType name (Cash, Gold), found the string \"Gems\""},
        {"purchasable without price", withWeapon(plain + R"(, "isWeaponPurchaseable": true})"),
         "at /categories/0/weapons/0: expected the key \"purchasingAttributes\""},
        {"upgradeable without steps", withWeapon(plain + R"(, "isWeaponUpgradeable": true, "weaponUpgrades": []})"),
         "at /categories/0/weapons/0/weaponUpgrades: expected at least one upgrade step"},
        {"misspelt key", withWeapon(plain + R"(, "weaponDamge": 3})"), "at /categories/0/weapons/0/weaponDamge: expected a field of WeaponAttributes; it has no field \"weaponDamge\""},
        {"zero bar maximum", R"({"categories": [{"weaponCategory": "A", "max_WeaponDamage": 0, "max_WeaponClip": 1,
             "max_WeaponRange": 1, "weapons": []}]})", "at /categories/0/max_WeaponDamage: expected a whole number from 1, found 0"},
        {"weapon twice", withWeapon(plain + "}, " + plain + "}"), "at /categories/0/weapons/1/weaponName: expected each weapon once; M4 appears more than once"},
        {"showcase object named", withWeapon(plain + R"(, "weaponObj": "Showcase/M4"})"),
         "at /categories/0/weapons/0/weaponObj: expected no showcase object in the catalogue"},
        {"outside and inside", (withWeapon(plain + "}").substr(0, withWeapon(plain + "}").size() - 1) +
                                R"(, "notInStore": [{"weaponName": "M4", "reason": "x"}]})"),
         "at /notInStore/0/weaponName: expected a weapon outside every category; M4 is also in a category"},
    };
    for (const BadCase& c : cases) {
        const WeaponCatalogue result = parseWeaponCatalogue(c.text, "bad.json");
        EXPECT_FALSE(result.ok()) << c.what;
        // A refused text yields no categories at all, even when the error lies behind a complete
        // category, as in the notInStore case.
        EXPECT_TRUE(result.categories.empty()) << c.what;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.what << ": " << result.error;
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with the file name.
        EXPECT_EQ(result.error.rfind("bad.json: ", 0), 0u) << c.what << ": " << result.error;
    }
}

TEST(WeaponCatalogue, AMissingFileIsAnErrorNamingIt) {
    // The error comes back in the result, as it does for bad content, so callers need only look at
    // ok().
    const WeaponCatalogue c = loadWeaponCatalogue("/nonexistent/weapons.json");
    EXPECT_FALSE(c.ok());
    EXPECT_NE(c.error.find("/nonexistent/weapons.json"), std::string::npos);
}

// The shipped catalogue: its shape is a promise to players (first-run equipment, reachable prices).
class ShippedCatalogue : public ::testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so the tests below can use the
    // catalogue without checking it again.
    void SetUp() override { ASSERT_TRUE(catalogue.ok()) << catalogue.error; }
    // Returns null for a weapon that is in no category. The pointer leads into the catalogue
    // member and is valid only as long as that is neither changed nor destroyed.
    const WeaponAttributes* find(WeaponName name) const {
        for (const auto& category : catalogue.categories)
            for (const auto& weapon : category.weapons)
                if (weapon.weaponName == name) return &weapon;
        return nullptr;
    }
    // Loaded while the fixture is constructed, before SetUp() checks it. GoogleTest makes a new
    // fixture for each test, so each one reads the file again.
    WeaponCatalogue catalogue = loadWeaponCatalogue(defaultCatalogueFile());
};

TEST_F(ShippedCatalogue, HasFiveCategoriesOneNamedSniperHoldingTheSniperRifle) {
    // Five is a minimum, so further categories may be added freely.
    EXPECT_GE(catalogue.categories.size(), 5u);
    const WeaponCategory* sniper = nullptr;
    for (const auto& category : catalogue.categories)
        if (category.weaponCategory == "Sniper") sniper = &category;
    ASSERT_NE(sniper, nullptr);
    ASSERT_FALSE(sniper->weapons.empty());
    // The order inside the category counts: the rifle has to be its first weapon.
    EXPECT_EQ(sniper->weapons[0].weaponName, WeaponName::Sniper);
}

TEST_F(ShippedCatalogue, PlacesEveryWeaponFromKnifeToGrenadeOrSaysWhyNot) {
    std::map<WeaponName, std::string> outside;
    for (const auto& o : catalogue.notInStore) outside[o.weaponName] = o.reason;
    // Walks the enum by its integer values with both ends included, so a weapon added between
    // Knife and Grenade must also be placed in a category or given a reason.
    for (int w = static_cast<int>(WeaponName::Knife); w <= static_cast<int>(WeaponName::Grenade); ++w) {
        const auto name = static_cast<WeaponName>(w);
        const WeaponAttributes* placed = find(name);
        if (placed) EXPECT_TRUE(placed->isAvailable) << weaponText(name);
        else EXPECT_FALSE(outside[name].empty()) << weaponText(name) << " is neither placed nor explained";
    }
}

TEST_F(ShippedCatalogue, StartsWithM4AndM1911OwnedAndEveryOtherWeaponForSale) {
    for (const auto& category : catalogue.categories)
        for (const auto& weapon : category.weapons) {
            const bool starter = weapon.weaponName == WeaponName::M4 || weapon.weaponName == WeaponName::M1911;
            // The store treats a weapon that is not purchaseable as owned, so a third weapon
            // without this flag would be given to every player for free.
            EXPECT_EQ(weapon.isWeaponPurchaseable, !starter) << weapon.name();
        }
}

TEST_F(ShippedCatalogue, UpgradesComeInThreeRisingSteps) {
    for (const auto& category : catalogue.categories)
        for (const auto& weapon : category.weapons) {
            if (!weapon.isWeaponUpgradeable) continue;
            ASSERT_EQ(weapon.upgradeSteps(), 3) << weapon.name();
            // Starts from the weapon's own stats, so the first step already has to improve on the
            // weapon as bought. After that each step is compared with the one before.
            int damage = weapon.weaponDamage, clip = weapon.weaponClipSize, range = weapon.weaponRange;
            // Prices are compared within one currency only. A missing entry starts at 0, so steps
            // of 100 cash, 200 cash and 25 gold pass: 25 is compared with 0, not with 200.
            std::map<PurchaseType, int> lastPrice;
            for (const auto& step : weapon.weaponUpgrades) {
                // Damage must grow with every step, while clip and range may stay the same but not
                // shrink.
                EXPECT_GT(step.weaponDamage, damage) << weapon.name();
                EXPECT_GE(step.weaponClipSize, clip) << weapon.name();
                EXPECT_GE(step.weaponRange, range) << weapon.name();
                EXPECT_GT(step.upgradePrice, lastPrice[step.purchaseType]) << weapon.name();
                damage = step.weaponDamage, clip = step.weaponClipSize, range = step.weaponRange;
                lastPrice[step.purchaseType] = step.upgradePrice;
                // The store's bars show a stat divided by its category maximum, so a step above
                // the maximum would ask for more than a full bar.
                EXPECT_LE(step.weaponDamage, category.max_WeaponDamage) << weapon.name();
                EXPECT_LE(step.weaponClipSize, category.max_WeaponClip) << weapon.name();
                EXPECT_LE(step.weaponRange, category.max_WeaponRange) << weapon.name();
            }
        }
}

TEST_F(ShippedCatalogue, FirstPurchasesAreWithinReachOfTheStartingPurse) {
    // A fresh player holds 100 cash and 10 gold; a fight or a rewarded video brings a few hundred.
    int cheapestCash = INT32_MAX, cheapestGold = INT32_MAX;
    for (const auto& category : catalogue.categories)
        for (const auto& weapon : category.weapons) {
            if (!weapon.isWeaponPurchaseable) continue;
            // A reference to the minimum of the weapon's own currency, so the assignment below
            // updates the right one of the two.
            int& cheapest = weapon.purchasingAttributes.purchaseType == PurchaseType::Cash ? cheapestCash : cheapestGold;
            cheapest = std::min(cheapest, weapon.purchasingAttributes.weaponPrice);
        }
    // If nothing were sold in a currency, its minimum would still be INT32_MAX and the check would
    // fail.
    EXPECT_LE(cheapestCash, 300);
    EXPECT_LE(cheapestGold, 20);
    EXPECT_LE(find(WeaponName::Sniper)->purchasingAttributes.weaponPrice, 1200);
}

}  // namespace
}  // namespace quarn::game
