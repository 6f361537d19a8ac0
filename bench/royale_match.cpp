// The battle royale on its island: the match's simulation frame with a hundred opponents on one
// core; frames drawn at 1280 x 720 at the middle quality level by Mesa's software renderer on 2
// threads, during the drop with the island in view and in the busiest village with 30 opponents
// near; and the peak resident memory of a whole windowed match. Each figure is printed against
// its goal; the program fails when a run fails.
#include "bench/drawn_frames.h"
#include "bench/fight_frame.h"
#include "bench/ratio.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/scene_loader.h"
#include "game/royale/battle_royale_manager.h"
#include "game/state/game_configuration.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/player/fps_player.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace quarn::bench {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr int kMiddleQuality = 1;
constexpr double kSimulationGoalMs = 2.0;
constexpr double kMedianGoalMs = 12.0;
constexpr double kWorstGoalMs = 16.7;  // the 99th percentile
constexpr double kMemoryGoalMb = 200;
constexpr glm::vec3 kVillage{-140, 0, 110};
constexpr int kOpponentsNear = 30;

enum class Moment { Drop, VillageFight };

// The gameplay scene in the match's mode, its island the one with `prefab`'s opponents.
std::string loadMatch(World& world, const std::string& dataFolder, Window* window, const std::string& prefab) {
    world.log().setMinimumLevel(LogLevel::Warning);
    world.log().toStderr();
    if (!app::addGameServices(world, dataFolder, std::string(QUARN_SOURCE_DIR) + "/content", window))
        return "the game's services did not start";
    if (!app::quickStart(world, app::PlayRequest{game::GameMode::BattleRoyale, 0})) return "the gameplay scene did not load";
    if (prefab != "prefabs/royale/battle_royale.json") {
        std::ifstream file(std::string(QUARN_SOURCE_DIR) + "/content/scenes/gameplay.json");
        std::stringstream text;
        text << file.rdbuf();
        std::string scene = text.str();
        const std::string shipped = "prefabs/royale/battle_royale.json";
        scene.replace(scene.find(shipped), shipped.size(), prefab);
        world.setActiveScene(world.createScene());
        std::string error;
        if (!loadSceneText(world, world.activeScene(), "royale_bench.json", scene, &error)) return error;
    }
    for (int i = 0; i < 30; ++i) world.frame(kFightFrame);
    return game::BattleRoyaleManager::Instance ? std::string() : "no match in the scene";
}

// Lands the player in the village and keeps everyone alive, so the frame measured stays the same.
// The ground of the village at an offset from its square.
glm::vec3 villageGround(World& world, glm::vec3 offset) {
    const glm::vec3 above = kVillage + offset + glm::vec3(0, 30, 0);
    const NavMesh* nav = world.service<NavMesh>();
    return nav ? nav->samplePosition(above, 60).value_or(kVillage + offset) : kVillage + offset;
}

// The drop is over (as after a hand-over), the player stands in the village square.
void landInTheVillage(World& world, int opponentsNear) {
    game::BattleRoyaleManager& match = *game::BattleRoyaleManager::Instance;
    if (GameObject* drop = world.find("BattleRoyaleManager/DropIn")) drop->setActive(false);
    GameObject& diver = world.createObject("Bench Diver");
    diver.transform().setPosition(villageGround(world, {0, 0, -8}) + glm::vec3(0, 0.2f, 0));
    match.StartGame(diver.transform());
    for (int i = 0; i < 120; ++i) world.frame(kFightFrame);
    if (auto* player = world.findObjectOfType<shooter::FPSPlayer>()) player->hitPoints = 1e9f;
    int placed = 0;
    for (shooter::NpcBrain* brain : shooter::NpcManager::of(world)->brains()) {
        if (auto* body = brain->gameObject().getComponent<shooter::CharacterDamage>()) body->hitPoints = 1e9f;
        if (placed >= opponentsNear) continue;
        const float a = 2.4f * static_cast<float>(placed), r = 8.0f + 1.2f * static_cast<float>(placed);
        if (NavMeshAgent* agent = brain->agent()) agent->warp(villageGround(world, {r * std::sin(a), 0, r * std::cos(a)}));
        ++placed;
    }
    for (int i = 0; i < 360; ++i) world.frame(kFightFrame);  // the safe points are computed, the fight is on
}

void BM_MatchSimulation(benchmark::State& state) {
    ScratchFolder data;
    World world(1);
    if (const std::string problem = loadMatch(world, data.path(), nullptr, "prefabs/royale/battle_royale_100.json");
        !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    landInTheVillage(world, 0);
    state.counters["opponents"] = static_cast<double>(shooter::NpcManager::of(world)->brains().size());
    for (auto _ : state) world.frame(kFightFrame);
    world.quit();
}
BENCHMARK(BM_MatchSimulation)->Unit(benchmark::kMillisecond)->MinTime(3);

// In the child: the moment set up with a window, then 600 frames drawn and swapped as the game's loop
// does; their median and 99th percentile.
int measureDrawn(Moment moment, const char* screenshot) {
    ScratchFolder data;
    World world(1);
    Window* window = offscreenWindowOrSkip(world, kScreen);
    if (!window) return 0;
    if (const std::string problem = loadMatch(world, data.path(), window, "prefabs/royale/battle_royale.json");
        !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    Renderer& renderer = *world.service<Renderer>();
    renderer.setQualityLevel(kMiddleQuality);
    if (moment == Moment::Drop) {
        for (int i = 0; i < 60 * 26; ++i) world.frame(kFightFrame);  // the lobby's count-down, then on the plane
    } else {
        landInTheVillage(world, kOpponentsNear);
    }
    for (int i = 0; i < 60; ++i) world.frame(kFightFrame);
    const DrawnTiming timing = timeDrawnFrames(world, *window, renderer, kFightFrame, 600);
    std::printf("figures %.3f %.3f %d\n", timing.medianMs, timing.p99Ms, renderer.lastFrameStats().drawCalls);
    if (screenshot && !renderer.saveScreenshot(screenshot)) return 1;
    world.quit();
    return 0;
}

void verdict(const std::string& what, double figure, double goal, const char* unit) {
    std::printf("%-62s %8.2f %s (goal at most %.1f %s) %s\n", what.c_str(), figure, unit, goal, unit,
                figure <= goal ? "met" : "MISSED");
}

bool reportDrawn(Moment moment, const char* name) {
    const std::string command = "SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 taskset -c 1,2 '" + ownExecutable() +
                                "' --measure-drawn " + std::to_string(static_cast<int>(moment));
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    double median = 0, worst = 0;
    int drawCalls = 0;
    bool found = false, skipped = false;
    std::array<char, 512> line{};
    while (std::fgets(line.data(), line.size(), pipe)) {
        if (std::sscanf(line.data(), "figures %lf %lf %d", &median, &worst, &drawCalls) == 3) found = true;
        if (std::strncmp(line.data(), "skipped", 7) == 0) skipped = true;
    }
    if (pclose(pipe) != 0 || (!found && !skipped)) {
        std::printf("%s: the drawn run failed\n", name);
        return false;
    }
    if (skipped) {
        std::printf("%s: no drawn figures, no window could be opened\n", name);
        return true;
    }
    verdict(fmt::format("{}: drawn frame, median", name), median, kMedianGoalMs, "ms");
    verdict(fmt::format("{}: drawn frame, 99th percentile", name), worst, kWorstGoalMs, "ms");
    std::printf("%-62s %8d\n", fmt::format("{}: draw calls", name).c_str(), drawCalls);
    return true;
}

// A whole match in a window: the drop with the keyboard, the fight, the win, as the QA script plays it.
bool reportMemory() {
    const std::string quarn = std::filesystem::path(ownExecutable()).parent_path().parent_path() / "bin" / "quarn";
    ScratchFolder data;
    const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen DISPLAY= '" + quarn +
                                "' --fresh-data --data-dir '" + data.path() + "' --drive '" + QUARN_SOURCE_DIR +
                                "/tests/e2e/royale_drop_keyboard.json' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    if (status != 0) {
        std::printf("whole windowed match: the run failed (status %d)\n", status);
        return false;
    }
    verdict("whole windowed match: peak resident memory", static_cast<double>(children.ru_maxrss) / 1024.0,
            kMemoryGoalMb, "MB");
    return true;
}

}  // namespace
}  // namespace quarn::bench

int main(int argc, char** argv) {
    using namespace quarn::bench;
    // A child run; with a file name it also keeps the last frame (docs/ takes its pictures so).
    if (argc >= 3 && std::strcmp(argv[1], "--measure-drawn") == 0)
        return measureDrawn(static_cast<Moment>(std::atoi(argv[2])), argc >= 4 ? argv[3] : nullptr);
    benchmark::Initialize(&argc, argv);
    TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    bool failed = keeper.failed();
    std::printf("\nthe battle royale on its island:\n");
    if (const double* ms = keeper.time("BM_MatchSimulation"))
        verdict("match with 100 opponents: simulation frame, headless, one core", *ms, kSimulationGoalMs, "ms");
    // A filtered run is someone iterating on one figure: the drawn runs (on their own cores) and the
    // whole match would take minutes more.
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (!filter.empty() && filter != "." && filter != "all") {
        std::printf("drawn frames and memory: left out of a filtered run\n");
        benchmark::Shutdown();
        return failed ? 1 : 0;
    }
    failed = !reportDrawn(Moment::Drop, "the drop, island in view (middle quality)") || failed;
    failed = !reportDrawn(Moment::VillageFight, "village fight, 30 opponents near (middle quality)") || failed;
    failed = !reportMemory() || failed;
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
