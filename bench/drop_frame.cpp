// The drop's frames drawn at 1280 x 720 by Mesa's software renderer held to 2 threads on 2 cores, at
// the middle quality level, on the drop's test bed: the view from the plane with the valley below,
// the free fall and the glide under the canopy. Each stage's median is printed against its goal; the
// drawing runs in a child process so the thread limit holds from the first GL call.
#include "app/game_services.h"
#include "bench/drawn_frames.h"
#include "bench/fight_frame.h"
#include "game/dropin/player_lobby.h"
#include "game/dropin/sky_diver.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace quarn::bench {
namespace {

namespace drop = game::Verrine::SkyDiver;

constexpr glm::ivec2 kScreen{1280, 720};
constexpr int kMiddleQuality = 1;
constexpr double kMedianGoalMs = 12;
constexpr double kFrameGoalMs = 1000.0 / 60;  // no more than one frame in a hundred beyond it
constexpr double kFrame = 1.0 / 60;
constexpr std::array<const char*, 3> kStages{"plane", "free fall", "canopy"};

void runFrames(World& world, int count) {
    for (int i = 0; i < count; ++i) world.frame(kFrame);
}

// Runs in the child: the test bed with a window, each stage reached and then 180 frames drawn.
int measureDrop() {
    ScratchFolder data;
    World world(1);
    world.log().setMinimumLevel(LogLevel::Warning);
    Window* window = offscreenWindowOrSkip(world, kScreen);
    if (!window) return 0;
    if (!app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", window) ||
        !app::loadSceneFile(world, std::string(QUARN_SOURCE_DIR) + "/content/scenes/skydive.json"))
        return 1;
    Renderer& renderer = *world.service<Renderer>();
    renderer.setQualityLevel(kMiddleQuality);
    if (auto* lobby = world.findObjectOfType<drop::PlayerLobby>()) lobby->gameStartTime = 4;  // straight to boarding
    drop::SkyDiver* diver = drop::SkyDiver::Instance(world);
    if (!diver) return 1;
    for (int i = 0; i < 900 && diver->currentState != drop::States::Stop; ++i) world.frame(kFrame);
    runFrames(world, 90);  // the fade that starts the flight ends
    const auto report = [&](const char* stage) {
        const DrawnTiming t = timeDrawnFrames(world, *window, renderer, kFrame, 180);
        std::printf("figures %s|%.3f %.3f %.3f %.3f\n", stage, t.medianMs, t.p99Ms, t.worstMs, t.cpuMsPerFrame);
    };
    report(kStages[0]);
    diver->JumpButton();
    runFrames(world, 40);
    report(kStages[1]);
    diver->ParachuteButton();
    runFrames(world, 60);
    report(kStages[2]);
    world.quit();
    return 0;
}

int reportDrop() {
    const std::string command = "SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 taskset -c 1,2 '" + ownExecutable() + "' --measure-drawn";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 1;
    std::printf("the drop on its test bed, drawn at 1280 x 720 at the middle quality level by the software renderer on 2 threads:\n");
    std::array<char, 512> line{};
    int stages = 0;
    while (std::fgets(line.data(), line.size(), pipe)) {
        char stage[32] = {};
        double median = 0, p99 = 0, worst = 0, cpu = 0;
        if (std::sscanf(line.data(), "figures %31[^|]|%lf %lf %lf %lf", stage, &median, &p99, &worst, &cpu) == 5) {
            ++stages;
            std::printf("%-36s median %6.2f ms (goal at most %.1f ms) %s, 99th percentile %6.2f ms (goal at most %.1f ms) %s, "
                        "worst %6.2f ms, processor %6.2f ms over 2 cores\n",
                        stage, median, kMedianGoalMs, median <= kMedianGoalMs ? "met" : "MISSED", p99, kFrameGoalMs,
                        p99 <= kFrameGoalMs ? "met" : "MISSED", worst, cpu / 2);
        } else if (std::strncmp(line.data(), "skipped", 7) == 0) {
            std::printf("%s", line.data());
        }
    }
    return pclose(pipe) == 0 && (stages == 3 || stages == 0) ? 0 : 1;
}

}  // namespace
}  // namespace quarn::bench

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--measure-drawn") == 0) return quarn::bench::measureDrop();
    return quarn::bench::reportDrop();
}
