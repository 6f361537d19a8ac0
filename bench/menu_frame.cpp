// Frame time and draw calls of the real menu scene's main page at 1280 x 720 in whatever OpenGL the
// machine has (Mesa's llvmpipe without a GPU). The figure it stands for: draw calls of a full menu
// page against the goal of under 50.
#include "app/game_services.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace quarn {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
int lastDrawCalls = -1;

void BM_MenuFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "quarn-bench-menu";
    std::filesystem::remove_all(data);
    World world;
    Window* window = nullptr;
    try {
        window = &world.addService<Window>(WindowSettings::offscreenOf(kScreen));
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (!app::addGameServices(world, data.string(), std::string(QUARN_SOURCE_DIR) + "/content", window) ||
        !world.service<SceneManager>()->loadScene(1)) {
        state.SkipWithError("the menu scene does not load");
        return;
    }
    auto& renderer = *world.service<Renderer>();
    for (int i = 0; i < 5; ++i) world.frame(1.0 / 60);
    renderer.waitForGpu();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.frame(1.0 / 60);
        renderer.waitForGpu();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    lastDrawCalls = renderer.lastFrameStats().drawCalls;
    state.counters["draw_calls"] = lastDrawCalls;
}
BENCHMARK(BM_MenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace quarn

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (quarn::lastDrawCalls >= 0)
        std::printf("menu page draw calls: %d (goal < 50) %s\n", quarn::lastDrawCalls,
                    quarn::lastDrawCalls < 50 ? "met" : "MISSED");
    benchmark::Shutdown();
    return 0;
}
