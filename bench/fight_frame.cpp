// A campaign fight's frame, from the gameplay scene as the quick start plays it, briefing closed,
// HUD and on-screen controls showing: the simulation of one frame without drawing, and whole frames
// drawn at 1280 x 720 by Mesa's software renderer held to 2 threads on 2 cores, at the middle and the
// highest quality level, each in a child process so the thread limit holds from the first GL call.
// Every figure is printed against its goal; the program fails when a run fails.
#include "bench/drawn_frames.h"
#include "bench/fight_frame.h"
#include "bench/ratio.h"
#include "engine/platform/window.h"
#include "engine/render/quality_level.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>


#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn::bench {
namespace {

// The levels measured: level 1 and the heaviest ones. Adding a level is one entry here.
constexpr std::array kLevels{1, 4, 5, 10};

// The campaign lists its level files in number order, so level N plays only once every level
// before it is there too.
bool inCampaign(int level) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(QUARN_SOURCE_DIR) / "content" / "prefabs" / "levels";
    for (int n = 1; n <= level; ++n)
        if (!fs::exists(folder / fmt::format("level_{:02d}.json", n))) return false;
    return true;
}

constexpr glm::ivec2 kScreen{1280, 720};
// The quality levels drawn: the middle one, which the target machine is meant to run, and the
// highest, which a first run starts on.
constexpr std::array kQualities{1, 2};
constexpr int kMiddleQuality = 1;
constexpr double kDrawnGoalMs = 1000.0 / 60;
// The simulation's share of a 16.7 ms frame: a quarter, so drawing keeps the rest.
constexpr double kSimulationGoalMs = 4.0;

std::string simulationName(int level) { return "BM_FightSimulation_level" + std::to_string(level); }

void BM_FightSimulation(benchmark::State& state, int level) {
    ScratchFolder data;
    World world(1);
    if (const std::string problem = startFight(world, data.path(), level, nullptr); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) world.frame(kFightFrame);
    world.quit();
}

struct DrawnFigures {
    double medianMs = 0, p99Ms = 0, worstMs = 0, cpuMs = 0;
    int drawCalls = 0;
    double scale = 1;  // of the 3D view at the end: the quality level's automatic scale lowers it on slow frames
    int quality = 0;   // as the renderer took it
};

// Runs in the child: the fight with a window, then 240 frames drawn and swapped as the game's loop
// does, each counted from the end of the one before.
int measureDrawnFrames(int level, int quality, const char* screenshot) {
    ScratchFolder data;
    World world(1);
    Window* window = offscreenWindowOrSkip(world, kScreen);
    if (!window) return 0;
    if (const std::string problem = startFight(world, data.path(), level, window); !problem.empty()) {
        std::fprintf(stderr, "level %d: %s\n", level, problem.c_str());
        return 1;
    }
    Renderer& renderer = *world.service<Renderer>();
    renderer.setQualityLevel(quality);
    for (int i = 0; i < 60; ++i) world.frame(kFightFrame);  // the automatic scale settles
    const DrawnTiming timing = timeDrawnFrames(world, *window, renderer, kFightFrame, 240);
    std::printf("figures %.3f %.3f %.3f %.3f %d %.2f %d\n", timing.medianMs, timing.p99Ms, timing.worstMs, timing.cpuMsPerFrame,
                renderer.lastFrameStats().drawCalls, renderer.resolutionScale(), renderer.qualityLevel());
    if (screenshot && !renderer.saveScreenshot(screenshot)) return 1;
    world.quit();
    return 0;
}

// False when the child failed; `note` then says why when it said so.
bool runDrawnChild(int level, int quality, int threads, DrawnFigures& out, std::string& note) {
    const std::string self = ownExecutable();
    if (self.empty()) return false;
    const std::string cores = threads == 1 ? "0" : "0,1";
    const std::string command = "SDL_AUDIODRIVER=dummy LP_NUM_THREADS=" + std::to_string(threads) + " taskset -c " + cores + " '" + self +
                                "' --measure-drawn " + std::to_string(level) + " " + std::to_string(quality);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::array<char, 512> line{};
    bool found = false;
    while (std::fgets(line.data(), line.size(), pipe)) {
        if (std::sscanf(line.data(), "figures %lf %lf %lf %lf %d %lf %d", &out.medianMs, &out.p99Ms, &out.worstMs, &out.cpuMs,
                        &out.drawCalls, &out.scale, &out.quality) == 7)
            found = true;
        else if (std::strncmp(line.data(), "skipped", 7) == 0)
            note = line.data();
    }
    return pclose(pipe) == 0 && (found || !note.empty());
}

void verdict(const std::string& what, double figure, double goal) {
    std::printf("%-66s %8.2f ms (goal at most %.1f ms) %s\n", what.c_str(), figure, goal, figure <= goal ? "met" : "MISSED");
}

// Prints the drawn figures of one level at one quality level on so many renderer threads (and as
// many cores); false when the run failed.
bool reportDrawn(int level, int quality, int threads) {
    const std::string name = fmt::format("level {}, quality {}, {} thread{}", level, qualityLevels()[std::size_t(quality)].name,
                                         threads, threads == 1 ? "" : "s");
    DrawnFigures drawn;
    std::string note;
    if (!runDrawnChild(level, quality, threads, drawn, note)) {
        std::printf("%s: the drawn run failed\n", name.c_str());
        return false;
    }
    if (!note.empty()) {
        std::printf("%s: no drawn figures: %s", name.c_str(), note.c_str());
        return true;
    }
    verdict(name + ": drawn frame (median)", drawn.medianMs, kDrawnGoalMs);
    verdict(name + ": drawn frame (99th percentile)", drawn.p99Ms, kDrawnGoalMs);
    std::printf("%-66s %8.2f ms\n", (name + ": drawn frame (worst)").c_str(), drawn.worstMs);
    // On a busy machine the wall clock also counts waiting for the cores; the processor time over
    // the cores is what a free machine would take at best.
    verdict(name + fmt::format(": processor time per frame over {} core{}", threads, threads == 1 ? "" : "s"),
            drawn.cpuMs / threads, kDrawnGoalMs);
    std::printf("%-66s %8d\n", (name + ": draw calls").c_str(), drawn.drawCalls);
    std::printf("%-66s %8.2f\n", (name + ": 3D view scale at the end").c_str(), drawn.scale);
    return true;
}

}  // namespace
}  // namespace quarn::bench

int main(int argc, char** argv) {
    using namespace quarn::bench;
    if (argc >= 4 && std::strcmp(argv[1], "--measure-drawn") == 0)
        return measureDrawnFrames(std::atoi(argv[2]), std::atoi(argv[3]), argc >= 5 ? argv[4] : nullptr);

    std::vector<int> levels;
    for (int level : kLevels) {
        if (inCampaign(level))
            levels.push_back(level);
        else
            std::printf("level %d: not measured, the campaign does not reach it yet\n", level);
    }
    for (int level : levels)
        benchmark::RegisterBenchmark(simulationName(level).c_str(), BM_FightSimulation, level)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    bool failed = keeper.failed();

    std::printf("\ncampaign fight, briefing closed, HUD and on-screen controls showing; drawn at 1280 x 720 by the\n"
                "software renderer on 2 threads, and on 1 at the middle quality level:\n");
    for (int level : levels) {
        const std::string name = "level " + std::to_string(level);
        if (const double* ms = keeper.time(simulationName(level)))
            verdict(name + ": simulation frame, headless", *ms, kSimulationGoalMs);
        for (int quality : kQualities) failed = !reportDrawn(level, quality, 2) || failed;
        // A phone gives a game about one big core: the middle quality level on one thread.
        failed = !reportDrawn(level, kMiddleQuality, 1) || failed;
    }
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
