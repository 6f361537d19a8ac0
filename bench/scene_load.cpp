// Loading a scene file (parse, build, resolve references, activate) against parsing its JSON alone:
// the largest scene file of the project, and a synthetic scene of a few thousand objects.
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace quarn;

enum class Squad { Red, Blue };

// Covers the plain kinds of field a scene can set: numbers, a vector, a colour, an enum, a string,
// an object reference and a list.
class BenchSoldier : public Component {
public:
    float speed = 1;
    int health = 100;
    glm::vec3 offset{0};
    Color tint;
    Squad squad = Squad::Red;
    std::string callsign;
    Ref<GameObject> target;
    std::vector<int> ammo;
};

// Covers what has to be looked up in the scene: an object, a list of transforms and an event bound
// to a method.
class BenchSpawner : public Component {
public:
    Ref<GameObject> prefab;
    std::vector<Ref<Transform>> points;
    SceneEvent onSpawn;
    // Does nothing; it exists so that onSpawn has a method to name.
    void spawn() {}
};

// Runs before main, so the types are known before a scene is loaded. The strings are the names
// syntheticScene writes, which is why the method is registered as Spawn although the function is
// spawn.
const bool registered = [] {
    reflectEnum<Squad>("Squad", {{"Red", Squad::Red}, {"Blue", Squad::Blue}});
    reflectComponent<BenchSoldier>("BenchSoldier")
        .field("speed", &BenchSoldier::speed)
        .field("health", &BenchSoldier::health)
        .field("offset", &BenchSoldier::offset)
        .field("tint", &BenchSoldier::tint)
        .field("squad", &BenchSoldier::squad)
        .field("callsign", &BenchSoldier::callsign)
        .field("target", &BenchSoldier::target)
        .field("ammo", &BenchSoldier::ammo);
    reflectComponent<BenchSpawner>("BenchSpawner")
        .field("prefab", &BenchSpawner::prefab)
        .field("points", &BenchSpawner::points)
        .field("onSpawn", &BenchSpawner::onSpawn)
        .method("Spawn", &BenchSpawner::spawn);
    return true;
}();

// 100 squads of 20 soldiers, each squad with a spawner referring to its soldiers.
std::string syntheticScene() {
    using nlohmann::json;
    json objects = json::array();
    // The one template object; every squad's spawner refers to it by this name. With 100 squads
    // and 2,000 soldiers the file describes 2,101 objects.
    objects.push_back({{"name", "Prefab"}, {"template", true}, {"components", {{{"type", "BenchSoldier"}}}}});
    for (int s = 0; s < 100; ++s) {
        const std::string squad = "Squad" + std::to_string(s);
        json children = json::array(), points = json::array();
        for (int i = 0; i < 20; ++i) {
            const std::string name = "Soldier" + std::to_string(i);
            // Soldier names repeat in every squad, so a reference needs the squad in front, as in
            // Squad3/Soldier7.
            points.push_back(squad + "/" + name);
            children.push_back({{"name", name},
                                {"tag", "npcSpawn"},
                                {"layer", 13},
                                {"transform", {{"position", {i, 0, s}}, {"rotation", {0, i * 10, 0}}, {"scale", {1, 1, 1}}}},
                                {"components", {{{"type", "BenchSoldier"},
                                                 {"fields", {{"speed", 2.5}, {"health", 80 + i}, {"offset", {0.5, 1, 0}},
                                                             {"tint", "#cc3300"}, {"squad", i % 2 ? "Blue" : "Red"},
                                                             {"callsign", name}, {"target", squad}, {"ammo", {30, 30, 5}}}}}}}});
        }
        // The spawner points at its children while each child targets the squad, so references run
        // both ways and cannot all be resolved until both ends exist.
        objects.push_back({{"name", squad},
                           {"components", {{{"type", "BenchSpawner"},
                                            {"fields", {{"prefab", "Prefab"}, {"points", points},
                                                        {"onSpawn", {{{"target", squad}, {"component", "BenchSpawner"}, {"method", "Spawn"}}}}}}}}},
                           {"children", children}});
    }
    // Written with line breaks and an indent of one, so the parser also has whitespace to skip, as
    // in a file edited by hand.
    return json{{"objects", objects}}.dump(1);
}

// Returns the text of the largest scene and puts its file name into name. If no file qualifies,
// both come back empty and main measures the synthetic scene alone.
std::string largestContentScene(std::string& name) {
    std::uintmax_t best = 0;
    fs::path chosen;
    for (const auto& e : fs::directory_iterator(fs::path(QUARN_SOURCE_DIR) / "content" / "scenes")) {
        if (e.path().extension() != ".json" || e.path().filename() == "build_list.json") continue;
        // With >= even an empty file is chosen when it is the first candidate; among equal sizes
        // the one visited last wins.
        if (e.file_size() >= best) best = e.file_size(), chosen = e.path();
    }
    name = chosen.filename().string();
    std::ifstream in(chosen, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The baseline of both ratios. The document is destroyed inside the loop, so freeing it counts
// towards the time.
void parseOnly(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
}

void load(benchmark::State& state, const std::string& text) {
    std::size_t objects = 0;
    for (auto _ : state) {
        // Each pass loads into a new, empty world; a reused one would gather the objects of
        // earlier passes. Creating it is not timed.
        state.PauseTiming();
        auto world = std::make_unique<World>();
        // Content scenes place prefab files, which resolve against the content folder.
        world->addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        state.ResumeTiming();
        std::string error;
        // The loader gets raw text, so its time includes a parse of its own and the ratio says how
        // much the rest adds.
        if (!loadSceneText(*world, world->createScene(), "bench.json", text, &error)) {
            // SkipWithError only marks the run as failed; the loop must still be left by hand.
            // runWithRatios then returns 1.
            state.SkipWithError(error.c_str());
            break;
        }
        // Has to be read before the world is destroyed below.
        objects = world->objectCount();
        state.PauseTiming();
        world.reset();  // teardown is not part of a load
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    // Shown per second: thousands of objects per second are objects per millisecond.
    state.counters["thousand_objects"] = benchmark::Counter(static_cast<double>(objects) * state.iterations() / 1000.0,
                                                            benchmark::Counter::kIsRate);
}

}  // namespace

// A content scene of exactly this size, 16,384 bytes, is still measured.
constexpr std::size_t kMeasurableBytes = 16 * 1024;

int main(int argc, char** argv) {
    static const std::string synthetic = syntheticScene();
    // Filled in by the call on the next line, so it must be declared before it.
    static std::string contentName;
    static const std::string content = largestContentScene(contentName);
    // Registration has to come before runWithRatios, which runs whatever is registered by then.
    benchmark::RegisterBenchmark("ParseSynthetic", parseOnly, synthetic)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadSynthetic", load, synthetic)->Unit(benchmark::kMillisecond);
    fmt::print("synthetic scene: {} bytes; largest content scene: {} ({} bytes)\n", synthetic.size(), contentName, content.size());
    // A near-empty file measures fixed costs, not loading: the synthetic scene stands for it then.
    if (content.size() >= kMeasurableBytes) {
        benchmark::RegisterBenchmark("ParseContent", parseOnly, content)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("LoadContent", load, content)->Unit(benchmark::kMillisecond);
    } else {
        fmt::print("the content scenes are under {} bytes: only the synthetic scene is measured\n", kMeasurableBytes);
    }
    // Both ratios are always passed. When the content benchmarks were not registered, no times are
    // found for the second and it is skipped without a message.
    return quarn::bench::runWithRatios(argc, argv, {{"synthetic scene load / bare JSON parse", "LoadSynthetic", "ParseSynthetic", 3.0},
                                                   {"largest content scene load / bare JSON parse", "LoadContent", "ParseContent", 3.0}});
}
