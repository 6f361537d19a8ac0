// The fight's frame: campaign level 1 as the game plays it (the gameplay scene with its HUD, controls,
// minimap and soldiers, started as --play starts it, the briefing closed), drawn at 1280 x 720 by
// Mesa's software renderer held to 2 threads on 2 cores, in touch mode so every on-screen control is
// drawn too. The measured run happens in a child process, so the thread limit applies from the first
// GL call. Measured at the middle quality level (as the battlefield is) and at the high level a
// first run starts with; printed against the goal of 60 frames a second.
#include "app/game_services.h"
#include "app/quick_start.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "game/control/quarn_manager.h"
#include "game/mission/levels_manager.h"
#include "game/state/game_world.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn::bench {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr double kFrameGoalMs = 1000.0 / 60;
constexpr int kFrames = 300;
constexpr int kMiddleQuality = 1, kHighQuality = 2;

struct Figures {
    double medianMs = 0, worstMs = 0, cpuMs = 0;
    int drawCalls = 0, triangles = 0;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// In the child: the game's own services and scenes, the fight running, whole frames timed as the
// game's loop runs them.
int measureFrames(int quality, const char* screenshot) {
    const std::string data = (std::filesystem::temp_directory_path() / ("quarn-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(data);
    int status = 0;
    {
        World world(1);
        game::CurrentWorldScope scope{world};
        world.log().setMinimumLevel(LogLevel::Warning);
        world.log().toStderr();
        Window* window = nullptr;
        try {
            window = &world.addService<Window>(WindowSettings::offscreenOf(kScreen));
        } catch (const WindowError& e) {
            std::printf("skipped: %s\n", e.what());
            return 0;
        }
        if (!app::addGameServices(world, data, std::string(QUARN_SOURCE_DIR) + "/content", window)) return 1;
        if (!app::quickStart(world, {game::GameMode::Campaign, 1})) return 1;
        auto& renderer = *world.service<Renderer>();
        renderer.setQualityLevel(quality);
        for (int i = 0; i < 30; ++i) world.frame(1.0 / 60);
        if (auto* manager = world.findObjectOfType<game::LevelsManager>()) manager->ActiveLevel();  // the briefing's Ok
        world.service<Input>()->injectKey("Delete", true);  // touch mode: the controls are drawn
        world.frame(1.0 / 60);
        world.service<Input>()->injectKey("Delete", false);
        for (int i = 0; i < 120; ++i) world.frame(1.0 / 60);  // the level's mesh is built, the soldiers wake
        renderer.waitForGpu();
        std::vector<double> times;
        const double cpuBefore = cpuSeconds();
        auto last = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            world.frame(1.0 / 60);
            window->swapBuffers();
            if (i == kFrames - 1) renderer.waitForGpu();
            const auto now = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        const double cpuMs = (cpuSeconds() - cpuBefore) * 1000 / double(times.size());
        std::sort(times.begin(), times.end());
        const RenderStats& stats = renderer.lastFrameStats();
        std::printf("figures %.3f %.3f %.3f %d %d\n", times[times.size() / 2], times.back(), cpuMs, stats.drawCalls,
                    stats.triangles);
        if (screenshot && !renderer.saveScreenshot(screenshot)) status = 1;
        world.quit();
    }
    std::filesystem::remove_all(data);
    return status;
}

bool runChild(const std::string& prefix, int quality, Figures& out, std::string& note) {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return false;
    const std::string command = prefix + " '" + std::string(self, std::size_t(length)) + "' --measure-frames " + std::to_string(quality) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::array<char, 512> line{};
    bool found = false;
    while (std::fgets(line.data(), line.size(), pipe)) {
        if (std::sscanf(line.data(), "figures %lf %lf %lf %d %d", &out.medianMs, &out.worstMs, &out.cpuMs, &out.drawCalls,
                        &out.triangles) == 5)
            found = true;
        else if (std::strncmp(line.data(), "skipped", 7) == 0)
            note = line.data();
    }
    return pclose(pipe) == 0 && found;
}

void verdict(const char* what, double figure, double goal, const char* unit) {
    std::printf("%-52s %9.2f %-3s (goal at most %.1f %s) %s\n", what, figure, unit, goal, unit, figure <= goal ? "ok" : "MISSED");
}

}  // namespace
}  // namespace quarn::bench

int main(int argc, char** argv) {
    using namespace quarn::bench;
    if (argc >= 3 && std::strcmp(argv[1], "--measure-frames") == 0) return measureFrames(std::atoi(argv[2]), argc >= 4 ? argv[3] : nullptr);
    int status = 0;
    for (const auto& [quality, name] : {std::pair{kMiddleQuality, "middle"}, std::pair{kHighQuality, "high, the first-run default"}}) {
        Figures figures;
        std::string note;
        if (!runChild("LP_NUM_THREADS=2 taskset -c 0,1", quality, figures, note)) {
            std::printf("no frame figures: %s\n", note.empty() ? "the measuring run failed" : note.c_str());
            status = note.empty() ? 1 : status;
            continue;
        }
        std::printf("\ncampaign level 1 at 1280 x 720, touch controls shown, %s quality:\n", name);
        verdict("frame, software renderer on 2 threads (median)", figures.medianMs, kFrameGoalMs, "ms");
        std::printf("%-52s %9.2f ms\n", "frame, software renderer on 2 threads (worst)", figures.worstMs);
        // On a busy machine the wall clock also counts waiting for the cores; the processor time the
        // run used, shared over its two cores, is what a free machine would take at best.
        verdict("processor time per frame over 2 cores", figures.cpuMs / 2, kFrameGoalMs, "ms");
        std::printf("%-52s %9d\n", "draw calls", figures.drawCalls);
        std::printf("%-52s %9d\n", "triangles drawn", figures.triangles);
    }
    return status;
}
