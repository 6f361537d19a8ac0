// Loading a level made of prefab instances against the same level written out in full: the
// instances cost at most 1.2 times what the expanded objects cost.
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace quarn;
using nlohmann::json;

// Holds a float, an integer, a string and an object reference, so that reading one unit takes the
// loader through four kinds of field.
class BenchUnit : public Component {
public:
    float speed = 1;
    int health = 100;
    std::string callsign;
    Ref<GameObject> weapon;
};

class BenchPart : public Component {
public:
    Color tint;
    glm::vec3 offset{0};
};

// The initialiser runs before main, so both types are known by name before a level is loaded. The
// strings must match the type and field names written by part and unitPrefab.
const bool registered = [] {
    reflectComponent<BenchUnit>("BenchUnit")
        .field("speed", &BenchUnit::speed)
        .field("health", &BenchUnit::health)
        .field("callsign", &BenchUnit::callsign)
        .field("weapon", &BenchUnit::weapon);
    reflectComponent<BenchPart>("BenchPart").field("tint", &BenchPart::tint).field("offset", &BenchPart::offset);
    return true;
}();

// Each unit is six objects (root, Body and four parts), so either level describes 6,000 of them.
constexpr int kUnits = 1000;

json part(const std::string& name, float y) {
    return {{"name", name},
            {"transform", {{"position", {0, y, 0}}}},
            {"components", {{{"type", "BenchPart"}, {"fields", {{"tint", "#806040"}, {"offset", {0, y, 0}}}}}}}};
}

// A unit: a body with four parts, the weapon one of them, referenced from the root.
json unitPrefab() {
    // The weapon path starts below the unit's root, which keeps the prefab independent of the name
    // an instance gets.
    return {{"name", "Unit"},
            {"tag", "npcSpawn"},
            {"components", {{{"type", "BenchUnit"}, {"fields", {{"speed", 2.5}, {"health", 80}, {"callsign", "unit"}, {"weapon", "Body/Weapon"}}}}}},
            {"children", {{{"name", "Body"},
                           {"children", {part("Head", 1.7f), part("Weapon", 1.2f), part("Legs", 0.5f), part("Pack", 1.3f)}}}}}};
}

// Lays the units out in rows of 40, using integer division for the row: unit 85 stands at x 5, z
// 2, turned by 595 % 360 = 235 degrees.
json pose(int i) { return {{"position", {i % 40, 0, i / 40}}, {"rotation", {0, i * 7 % 360, 0}}}; }

std::string prefabLevel() {
    json objects = json::array();
    for (int i = 0; i < kUnits; ++i)
        objects.push_back({{"prefab", "prefabs/unit.json"},
                           {"name", "Unit" + std::to_string(i)},
                           {"transform", pose(i)},
                           {"overrides", {{{"component", "BenchUnit"}, {"fields", {{"health", 50 + i % 50}}}}}}});
    return json{{"objects", objects}}.dump(1);
}

// Must describe the same units as prefabLevel, with equal names, poses and health, or the ratio
// would compare different scenes.
std::string expandedLevel() {
    json objects = json::array();
    for (int i = 0; i < kUnits; ++i) {
        json unit = unitPrefab();
        const std::string name = "Unit" + std::to_string(i);
        unit["name"] = name;
        unit["transform"] = pose(i);
        // Index 0 is the unit's only component, BenchUnit. The formula repeats the override in
        // prefabLevel: unit 123 gets 50 + 23 = 73.
        unit["components"][0]["fields"]["health"] = 50 + i % 50;
        // In a full level the path starts at the scene's top, so it needs the unit's name:
        // Unit7/Body/Weapon.
        unit["components"][0]["fields"]["weapon"] = name + "/Body/Weapon";
        objects.push_back(unit);
    }
    return json{{"objects", objects}}.dump(1);
}

fs::path contentFolder() {
    // The first call creates the folder and writes the prefab; later calls return the same path.
    // The process id keeps simultaneous runs apart.
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("quarn-bench-prefabs-" + std::to_string(::getpid()));
        fs::create_directories(f / "prefabs");
        std::ofstream(f / "prefabs" / "unit.json") << unitPrefab().dump(1);
        return f;
    }();
    return folder;
}

void load(benchmark::State& state, const std::string& text) {
    std::size_t objects = 0;
    for (auto _ : state) {
        // Building the world, and the prefab file on the very first pass, stays outside the
        // measured time.
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->addService<ContentFolder>(ContentFolder{contentFolder().string()});
        state.ResumeTiming();
        std::string error;
        if (!loadSceneText(*world, world->createScene(), "level.json", text, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        objects = world->objectCount();
        state.PauseTiming();
        // Destroys the loaded objects while the clock is stopped, so only loading is compared.
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

}  // namespace

int main(int argc, char** argv) {
    static const std::string prefabs = prefabLevel();
    static const std::string expanded = expandedLevel();
    fmt::print("{} units: the level of prefabs has {} bytes, written out in full {} bytes\n", kUnits, prefabs.size(), expanded.size());
    benchmark::RegisterBenchmark("LoadPrefabLevel", load, prefabs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadExpandedLevel", load, expanded)->Unit(benchmark::kMillisecond);
    const int status = quarn::bench::runWithRatios(argc, argv, {{"level of prefabs / the same level expanded", "LoadPrefabLevel", "LoadExpandedLevel", 1.2}});
    // Comes after the last benchmark, since loading prefab instances needs unit.json on disk.
    fs::remove_all(contentFolder());
    return status;
}
