// Twenty cars on one core: ten on a ring road under their traffic drivers and ten driven round the
// yard by scripted drivers, with their ray-cast wheels, engines and gearboxes, against the same
// yard without them.
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_loader.h"
#include "kits/shooter/fighter/fighter_command.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace quarn;

constexpr double kFrame = 1.0 / 60;
// A driver and a car with the same number belong together; the cars start 20 apart along x, from
// -100 to 80.
constexpr int kDriven = 10;

// Weaves its car round the yard: steady throttle, a slow swing of the wheel.
struct WeavingDriver : shooter::FighterCommand {
    // Seconds of game time so far. Each driver starts from 0, so the ten swing their wheels in
    // step.
    float phase = 0;
    void update() override {
        phase += time().deltaTime;
        throttle = 0.7f;
        // Stays within -0.6 to 0.6 and repeats after about 7.85 seconds (2 pi / 0.8).
        steering = 0.6f * std::sin(phase * 0.8f);
    }
};

// Builds the scene as JSON text. Ground and walls are in both variants, so the two benchmarks
// differ only by what the flag adds. The first object has no leading comma and each later one
// brings its own, which keeps the list valid either way.
std::string yard(bool withCars) {
    // One unit thick and centred at y = -0.5, so its top lies at y = 0.
    std::string objects = R"({"name": "Ground", "transform": {"position": [0, -0.5, 0]},
        "components": [{"type": "BoxCollider", "fields": {"size": [600, 1, 600]}}]})";
    // Walls 10 wide, one every 22 along x from -120 to 122, leave gaps of 12.
    for (int i = 0; i < 12; ++i)
        objects += ",{\"name\": \"Wall\", \"transform\": {\"position\": [" + std::to_string(-120 + i * 22) +
                   ", 1.5, 150]}, \"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"size\": [10, 3, 1]}}]}";
    if (withCars) {
        objects += R"(,{"name": "Ring", "components": [{"type": "Spline", "fields": {"closed": true,
            "points": [[-60, 0, -60], [60, 0, -60], [80, 0, 0], [60, 0, 60], [-60, 0, 60], [-80, 0, 0]]}}]},
            {"name": "Traffic", "components": [{"type": "TrafficManager", "fields": {"road": "Ring", "cars": [
            "prefabs/vehicles/saloon_red.json", "prefabs/vehicles/saloon_blue.json", "prefabs/vehicles/saloon_sand.json",
            "prefabs/vehicles/saloon_red.json", "prefabs/vehicles/saloon_blue.json", "prefabs/vehicles/saloon_sand.json",
            "prefabs/vehicles/saloon_red.json", "prefabs/vehicles/saloon_blue.json", "prefabs/vehicles/saloon_sand.json",
            "prefabs/vehicles/police_car.json"]}}]})";
        for (int i = 0; i < kDriven; ++i) {
            const std::string n = std::to_string(i);
            objects += ",{\"name\": \"Driver " + n + "\", \"components\": [{\"type\": \"WeavingDriver\"}]}";
            objects += ",{\"prefab\": \"prefabs/vehicles/police_car.json\", \"name\": \"Car " + n +
                       "\", \"transform\": {\"position\": [" + std::to_string(-100 + i * 20) +
                       ", 0.9, 100]}, \"overrides\": [{\"component\": \"Car\", \"fields\": {\"driver\": \"Driver " + n + "\"}}]}";
        }
    }
    return "{\"objects\": [" + objects + "]}";
}

// Runs before main, so the type is known by name when a scene that uses it is loaded; the constant
// exists only to hold the call.
const bool weavingRegistered = [] {
    reflectComponent<WeavingDriver>("WeavingDriver");
    return true;
}();

// Loading and warm-up happen in the constructor, which keeps them out of the timed loops.
struct Yard {
    World world{1};
    explicit Yard(bool withCars) {
        world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        world.addService<PhysicsWorld>(world);
        world.setActiveScene(world.createScene());
        std::string error;
        if (!loadSceneText(world, world.activeScene(), "vehicles_bench.json", yard(withCars), &error))
            std::fprintf(stderr, "%s\n", error.c_str());
        // 120 frames of 1/60 second are two simulated seconds.
        for (int i = 0; i < 120; ++i) world.frame(kFrame);  // settled, traffic rolling
    }
};

void BM_YardWithTwentyCars(benchmark::State& state) {
    Yard yard(true);
    // The world is not reset between iterations: each one times the next frame of the same drive.
    for (auto _ : state) yard.world.frame(kFrame);
}
BENCHMARK(BM_YardWithTwentyCars)->Unit(benchmark::kMicrosecond)->Repetitions(3);

void BM_YardWithoutCars(benchmark::State& state) {
    Yard yard(false);
    for (auto _ : state) yard.world.frame(kFrame);
}
BENCHMARK(BM_YardWithoutCars)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    // The names given here have to match the benchmark functions above.
    return quarn::bench::runWithRatios(
        argc, argv, {{"frame with 20 driven and traffic cars against the same yard without them",
                      "BM_YardWithTwentyCars", "BM_YardWithoutCars"}},
        {{"frame with 20 driven and traffic cars", "BM_YardWithTwentyCars", 2000, "us"}});
}
