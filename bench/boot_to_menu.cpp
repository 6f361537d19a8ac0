// Boot to the interactive menu in a window (offscreen where there is no display), Mesa's software
// renderer on 2 threads on cores 1 and 2: the window, the game's services and the start-up scene, its
// two-second splash, then the menu's load until the main page's Play button takes a touch. The
// figures: the game's own time in the boot beyond the splash's 2.0 s, that is without the window and
// its GL context, which the platform makes (goal: at most 100 ms); the whole boot beyond the splash;
// and the longest frame while the menu loads (goal: at most 33 ms). Several boots run; the median
// boot and the worst frame of all count. The boots run twice: with frames as fast as they go (an
// offscreen swap does not wait), and paced at 60 a second, as a display's vertical sync paces them,
// where every frame a load spreads over costs a whole 16.7 ms. The program fails when a boot fails.
#include "app/game_services.h"
#include "bench/drawn_frames.h"
#include "bench/fight_frame.h"
#include "engine/core/game_object.h"
#include "engine/platform/windowed_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/menus/initializer.h"
#include "game/menus/loading_screen.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quarn::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 kScreen{1280, 720};
constexpr double kBeyondSplashGoalMs = 100;
constexpr double kFrameGoalMs = 33;
constexpr double kGiveUpSeconds = 10;
constexpr int kBoots = 5;
constexpr auto kPacedFrame = std::chrono::microseconds(16667);
constexpr const char* kPlayButton = "MenuRoot/MainScreen/Play";

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// The menu is interactive once its main page's Play button is what a touch on it would press.
bool menuTakesTouches(World& world) {
    const SceneManager* scenes = world.service<SceneManager>();
    UiSystem* ui = world.service<UiSystem>();
    GameObject* play = world.find(kPlayButton);
    if (!scenes || !ui || !play || scenes->activeSceneIndex() != game::kMenuScene || !play->activeInHierarchy()) return false;
    const auto rect = ui->screenRect(*play);
    return rect && ui->controlAt(rect->center()) == play->getComponentInParent<Selectable>();
}

// One boot in this process; prints "figures <boot ms> <window ms> <first frame ms> <worst menu-load frame ms> <worst frame ms>".
int measureBoot(bool paced) {
    const auto start = Clock::now();
    ScratchFolder data;
    World world;
    world.log().setMinimumLevel(LogLevel::Warning);
    Window* window = offscreenWindowOrSkip(world, kScreen);
    if (!window) return 0;
    const double windowMs = msSince(start);
    if (!app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", window) ||
        !app::loadStartupScene(world))
        return 1;
    const double beforeFirstFrame = msSince(start);
    double worstLoadFrame = 0, worstFrame = 0, bootMs = -1;
    auto frameStart = Clock::now();
    WindowedLoopHooks hooks;
    hooks.shouldStop = [&] {
        if (paced) std::this_thread::sleep_until(frameStart + kPacedFrame);
        const double frame = msSince(frameStart);
        frameStart = Clock::now();
        worstFrame = std::max(worstFrame, frame);
        if (world.time().realtimeSinceStartup >= game::Initializer::kStartupDelay) worstLoadFrame = std::max(worstLoadFrame, frame);
        if (menuTakesTouches(world)) bootMs = msSince(start);
        return bootMs >= 0 || msSince(start) > kGiveUpSeconds * 1000;
    };
    runWindowedLoop(world, *window, hooks);
    world.quit();
    if (bootMs < 0) {
        std::printf("the menu did not take touches within %.0f s\n", kGiveUpSeconds);
        return 1;
    }
    std::printf("figures %.3f %.3f %.3f %.3f %.3f\n", bootMs, windowMs, beforeFirstFrame, worstLoadFrame, worstFrame);
    return 0;
}

void verdict(const char* what, double figure, double goal) {
    std::printf("%-56s %8.1f ms (goal at most %.0f ms) %s\n", what, figure, goal, figure <= goal ? "met" : "MISSED");
}

struct BootFigures {
    std::vector<double> boots, windows, firstFrames;  // per boot: the boot and its first frame less the window; the window
    double worstLoadFrame = 0, worstFrame = 0;
    bool skipped = false;
};

// Runs the boots in child processes; empty when one failed.
std::optional<BootFigures> runBoots(const std::string& command) {
    BootFigures figures;
    for (int i = 0; i < kBoots; ++i) {
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return std::nullopt;
        double boot = 0, window = 0, first = 0, load = 0, any = 0;
        bool found = false;
        std::array<char, 512> line{};
        while (std::fgets(line.data(), line.size(), pipe)) {
            if (std::sscanf(line.data(), "figures %lf %lf %lf %lf %lf", &boot, &window, &first, &load, &any) == 5) found = true;
            if (std::strncmp(line.data(), "skipped", 7) == 0) figures.skipped = true;
        }
        if (pclose(pipe) != 0 || (!found && !figures.skipped)) {
            std::printf("boot %d failed\n", i + 1);
            return std::nullopt;
        }
        if (figures.skipped) return figures;
        figures.boots.push_back(boot - window), figures.windows.push_back(window), figures.firstFrames.push_back(first - window);
        figures.worstLoadFrame = std::max(figures.worstLoadFrame, load), figures.worstFrame = std::max(figures.worstFrame, any);
    }
    return figures;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char* how, const BootFigures& f) {
    const double splashMs = quarn::game::Initializer::kStartupDelay * 1000;
    const double gameMs = median(f.boots) - splashMs;
    std::printf("boot to the interactive menu, windowed, %s, %d boots on cores 1-2 (medians):\n", how, kBoots);
    std::printf("%-56s %8.1f ms\n", "window and GL context (the platform's)", median(f.windows));
    std::printf("%-56s %8.1f ms\n", "services and start-up scene, before the first frame", median(f.firstFrames));
    std::printf("%-56s %8.1f ms\n", "splash", splashMs);
    verdict("the game's own time beyond the splash", gameMs, kBeyondSplashGoalMs);
    verdict("the game's own time beyond the splash, slowest boot", *std::max_element(f.boots.begin(), f.boots.end()) - splashMs,
            kBeyondSplashGoalMs);
    std::printf("%-56s %8.1f ms\n", "the whole boot beyond the splash, window included", gameMs + median(f.windows));
    verdict("longest frame while the menu loads", f.worstLoadFrame, kFrameGoalMs);
    std::printf("%-56s %8.1f ms\n", "longest frame of the whole boot", f.worstFrame);
}

}  // namespace
}  // namespace quarn::bench

int main(int argc, char** argv) {
    using namespace quarn::bench;
    if (argc >= 2 && std::strcmp(argv[1], "--measure-boot") == 0) return measureBoot(argc >= 3 && std::strcmp(argv[2], "--paced") == 0);
    const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen DISPLAY= LP_NUM_THREADS=2 taskset -c 1,2 '" +
                                ownExecutable() + "' --measure-boot";
    const auto unpaced = runBoots(command);
    if (!unpaced) return 1;
    if (unpaced->skipped) {
        std::printf("boot to the menu: no window could be opened, no figures\n");
        return 0;
    }
    const auto paced = runBoots(command + " --paced");
    if (!paced) return 1;
    report("frames unpaced", *unpaced);
    report("frames paced at 60 a second", *paced);
    return 0;
}
