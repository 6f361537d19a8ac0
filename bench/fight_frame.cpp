// A campaign fight's frame, from the gameplay scene as the quick start plays it: the simulation of
// one frame without drawing, briefing closed; and every frame of the autoplay bot's whole run of a
// level (from the briefing to the end screen, as `--play campaign:N --autoplay` plays it) drawn at
// 1280 x 720 by Mesa's software renderer, at the highest quality level on 2 threads and at the
// middle one on 2 threads and on 1, each in a child process held to its cores so the thread limit
// holds from the first GL call. Every figure is printed against its goal; the program fails when a
// run fails.
#include "app/autoplay/autoplay_bot.h"
#include "bench/drawn_frames.h"
#include "bench/fight_frame.h"
#include "bench/ratio.h"
#include "engine/platform/window.h"
#include "engine/render/quality_level.h"
#include "engine/render/renderer.h"
#include "game/mission/fight_end.h"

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

// The levels whose simulation frame is measured: level 1 and the heaviest ones. Adding a level is
// one entry here.
constexpr std::array kLevels{1, 4, 5, 10};
// The level the bot plays drawn, and its seed (a run the bot wins, so it reaches the end screen).
constexpr int kBotLevel = 10;
constexpr std::uint64_t kBotSeed = 1;
constexpr float kBotSkill = 1;
// A run that has not ended by then is cut off there (game time).
constexpr double kLongestRunSeconds = 400;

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
constexpr int kMiddleQuality = 1;
constexpr int kHighestQuality = 2;
constexpr double kDrawnGoalMs = 1000.0 / 60;
// The simulation's share of a 16.7 ms frame: a quarter, so drawing keeps the rest.
constexpr double kSimulationGoalMs = 4.0;

// What is drawn, on how many renderer threads. Two threads run on cores 1 and 2, one on core 0:
// the cores a busy machine keeps free for timing.
struct DrawnCase {
    int quality;
    int threads;
};
constexpr std::array kDrawnCases{DrawnCase{kHighestQuality, 2}, DrawnCase{kMiddleQuality, 2}, DrawnCase{kMiddleQuality, 1}};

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

struct BotRunFigures {
    DrawnTiming timing;
    int frames = 0;
    double seconds = 0;          // game time the run lasted
    std::string result = "none";  // as the end screen has it, or "none" when cut off
    int drawCalls = 0;            // of the last frame
    int quality = 0;              // as the renderer took it
};

// In the child: the bot plays the level in a window on a steady 60 frames a second of game time
// (so every run plays the same fight), each frame drawn and swapped as the game's loop does.
int measureBotRun(int level, int quality, const char* screenshot) {
    ScratchFolder data;
    World world(kBotSeed);
    Window* window = offscreenWindowOrSkip(world, kScreen);
    if (!window) return 0;
    world.log().setMinimumLevel(LogLevel::Warning);
    world.log().toStderr();
    if (data.path().empty() || !app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", window)) {
        std::fprintf(stderr, "level %d: the game's services did not start\n", level);
        return 1;
    }
    app::autoplay::addAutoplayBot(world, kBotSeed, kBotSkill);
    BotRunFigures figures;
    bool ended = false;
    world.addService<game::FightEndReports>().ended.subscribe([&](const game::FightEnd& end) {
        ended = true;
        figures.result = game::fightResultName(end.result);
        figures.seconds = end.seconds;
    });
    if (!app::quickStart(world, app::PlayRequest{game::GameMode::Campaign, level})) {
        std::fprintf(stderr, "level %d: the gameplay scene did not load\n", level);
        return 1;
    }
    Renderer& renderer = *world.service<Renderer>();
    renderer.setQualityLevel(quality);
    const int longest = int(kLongestRunSeconds / kFightFrame);
    // The scene's first frame starts everything in it and uploads its meshes: the loading screen's
    // last moment rather than play.
    world.frame(kFightFrame);
    window->swapBuffers();
    figures.timing = timeDrawnFrames(world, *window, renderer, kFightFrame, [&](int frame) { return !ended && frame < longest; });
    figures.frames = figures.timing.frames;
    if (!ended) figures.seconds = kLongestRunSeconds;
    figures.drawCalls = renderer.lastFrameStats().drawCalls;
    figures.quality = renderer.qualityLevel();
    std::printf("figures %.3f %.3f %.3f %.3f %d %.2f %d %d %s\n", figures.timing.medianMs, figures.timing.p99Ms, figures.timing.worstMs,
                figures.timing.cpuMsPerFrame, figures.frames, figures.seconds, figures.drawCalls, figures.quality,
                figures.result.c_str());
    if (screenshot && !renderer.saveScreenshot(screenshot)) return 1;
    world.quit();
    return 0;
}

// False when the child failed; `note` then says why when it said so.
bool runBotChild(int level, const DrawnCase& drawn, BotRunFigures& out, std::string& note) {
    const std::string self = ownExecutable();
    if (self.empty()) return false;
    const std::string cores = drawn.threads == 1 ? "0" : "1,2";
    const std::string command = fmt::format("SDL_AUDIODRIVER=dummy LP_NUM_THREADS={} taskset -c {} '{}' --measure-bot-run {} {}",
                                            drawn.threads, cores, self, level, drawn.quality);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::array<char, 512> line{};
    std::array<char, 32> result{};
    bool found = false;
    while (std::fgets(line.data(), line.size(), pipe)) {
        DrawnTiming& t = out.timing;
        if (std::sscanf(line.data(), "figures %lf %lf %lf %lf %d %lf %d %d %31s", &t.medianMs, &t.p99Ms, &t.worstMs, &t.cpuMsPerFrame,
                        &out.frames, &out.seconds, &out.drawCalls, &out.quality, result.data()) == 9) {
            out.result = result.data();
            found = true;
        } else if (std::strncmp(line.data(), "skipped", 7) == 0) {
            note = line.data();
        }
    }
    return pclose(pipe) == 0 && (found || !note.empty());
}

void verdict(const std::string& what, double figure, double goal) {
    std::printf("%-70s %8.2f ms (goal at most %.1f ms) %s\n", what.c_str(), figure, goal, figure <= goal ? "met" : "MISSED");
}

// Prints the figures of the bot's drawn run of one level at one quality level on so many renderer
// threads; false when the run failed.
bool reportBotRun(int level, const DrawnCase& drawn) {
    const std::string name = fmt::format("level {} by the bot, quality {}, {} thread{}", level,
                                         qualityLevels()[std::size_t(drawn.quality)].name, drawn.threads, drawn.threads == 1 ? "" : "s");
    BotRunFigures figures;
    std::string note;
    if (!runBotChild(level, drawn, figures, note)) {
        std::printf("%s: the drawn run failed\n", name.c_str());
        return false;
    }
    if (!note.empty()) {
        std::printf("%s: no drawn figures: %s", name.c_str(), note.c_str());
        return true;
    }
    std::printf("%s: %d frames drawn over %.1f s of play, the fight %s\n", name.c_str(), figures.frames, figures.seconds,
                figures.result.c_str());
    verdict(name + ": frame (median)", figures.timing.medianMs, kDrawnGoalMs);
    verdict(name + ": frame (99th percentile)", figures.timing.p99Ms, kDrawnGoalMs);
    std::printf("%-70s %8.2f ms\n", (name + ": frame (worst)").c_str(), figures.timing.worstMs);
    // On a busy machine the wall clock also counts waiting for the cores; the processor time over
    // the cores is what a free machine would take at best.
    verdict(name + fmt::format(": processor time per frame over {} core{}", drawn.threads, drawn.threads == 1 ? "" : "s"),
            figures.timing.cpuMsPerFrame / drawn.threads, kDrawnGoalMs);
    std::printf("%-70s %8d\n", (name + ": draw calls, last frame").c_str(), figures.drawCalls);
    return true;
}

}  // namespace
}  // namespace quarn::bench

int main(int argc, char** argv) {
    using namespace quarn::bench;
    // A child run; with a file name it also keeps the end screen's frame.
    if (argc >= 4 && std::strcmp(argv[1], "--measure-bot-run") == 0)
        return measureBotRun(std::atoi(argv[2]), std::atoi(argv[3]), argc >= 5 ? argv[4] : nullptr);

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

    std::printf("\ncampaign fights, simulation frame, briefing closed:\n");
    for (int level : levels)
        if (const double* ms = keeper.time(simulationName(level)))
            verdict(fmt::format("level {}: simulation frame, headless", level), *ms, kSimulationGoalMs);
    if (inCampaign(kBotLevel)) {
        std::printf("\nthe autoplay bot's whole run of level %d (seed %llu), every frame drawn at 1280 x 720 by the software\n"
                    "renderer:\n",
                    kBotLevel, static_cast<unsigned long long>(kBotSeed));
        for (const DrawnCase& drawn : kDrawnCases) failed = !reportBotRun(kBotLevel, drawn) || failed;
    }
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
