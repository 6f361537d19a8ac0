// The weapon store's costs when the menu opens: reading the catalogue with its checks against a
// bare JSON parse of the same file, and building the store page against writing its stat keys alone.
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/game_world.h"
#include "game/store/category_item.h"
#include "game/store/weapon_catalogue.h"
#include "game/store/weapon_item.h"
#include "game/store/weapon_store_manager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace quarn;

// Callers load the text before their timed loops, so disk time stays out of both figures. A file
// that can't be opened gives an empty string here and no error.
std::string catalogueText() {
    std::ifstream file(game::defaultCatalogueFile());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void CatalogueCheckedRead(benchmark::State& state) {
    const std::string text = catalogueText();
    for (auto _ : state) benchmark::DoNotOptimize(game::parseWeaponCatalogue(text, "weapons.json"));
}
// Registered under the function's own name, which main's ratio table repeats as a string; rename
// both together.
BENCHMARK(CatalogueCheckedRead)->Repetitions(5);

void CatalogueBareParse(benchmark::State& state) {
    const std::string text = catalogueText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(CatalogueBareParse)->Repetitions(5);

// Member order matters: scope refers to world, so it is built after it and destroyed before it.
struct BenchWorld {
    BenchWorld() : folder(std::filesystem::temp_directory_path() / "quarn-bench-store") {
        // Clearing leftovers means no preference keys survive from an earlier run.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        prefs = &world.addService<PreferenceStore>(folder.string(), world.log());
    }
    ~BenchWorld() {
        // The instance is static and would outlive this world, so it is reset in the destructor's
        // body, while the world still exists.
        game::WeaponStoreManager::instance.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    World world;
    PreferenceStore* prefs;
    game::CurrentWorldScope scope{world};
};

GameObject& storeTemplate(World& world, const char* name) {
    GameObject& o = world.createObject(name);
    world.markTemplate(o);
    return o;
}

void StorePageBuild(benchmark::State& state) {
    BenchWorld b;
    const game::WeaponCatalogue catalogue = game::loadWeaponCatalogue(game::defaultCatalogueFile());
    GameObject& tab = storeTemplate(b.world, "Tab");
    tab.addComponent<game::CategoryItem>().btn_Category = &tab.addComponent<Button>();
    GameObject& showcase = storeTemplate(b.world, "Showcase");
    GameObject& tile = storeTemplate(b.world, "Tile");
    tile.addComponent<game::WeaponItem>().btn_Weapon = &tile.addComponent<Button>();
    for (auto _ : state) {
        GameObject& page = b.world.createObject("Store", nullptr, false);
        auto& store = page.addComponent<game::WeaponStoreManager>();
        // The manager's fields are filled before setActive(true), so whatever runs on activation
        // finds the catalogue and templates in place.
        store.weaponCategories = catalogue.categories;
        store.item_WeaponCategory = &tab, store.item_WeaponShowcase = &showcase, store.item_Weapon = &tile;
        page.setActive(true);
        b.world.destroy(page);
        // This frame follows the destroy inside the timed loop, so its cost counts towards the
        // page build.
        b.world.frame(1.0 / 60);
    }
}
BENCHMARK(StorePageBuild)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void StatKeysWrittenAlone(benchmark::State& state) {
    BenchWorld b;
    const game::WeaponCatalogue catalogue = game::loadWeaponCatalogue(game::defaultCatalogueFile());
    for (auto _ : state)
        for (const auto& category : catalogue.categories)
            for (const auto& weapon : category.weapons) {
                const std::string name(weapon.name());
                // The store lives across iterations, so the plain name is written on the first
                // pass only. After that a weapon costs one lookup and three writes: a weapon
                // called "X" sets "Xdamage", "Xclip" and "Xrange".
                if (!b.prefs->hasKey(name)) b.prefs->setInt(name, 0);
                b.prefs->setInt(name + "damage", weapon.weaponDamage);
                b.prefs->setInt(name + "clip", weapon.weaponClipSize);
                b.prefs->setInt(name + "range", weapon.weaponRange);
            }
}
BENCHMARK(StatKeysWrittenAlone)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    // A row names the measured benchmark first and the one it is divided by second, matching the
    // wording "a / b" in its label.
    return quarn::bench::runWithRatios(argc, argv, {
        {"catalogue read with its checks / bare JSON parse", "CatalogueCheckedRead", "CatalogueBareParse", 3.0},
        {"store page build / writing its stat keys alone", "StorePageBuild", "StatKeysWrittenAlone", 2.0},
    });
}
