// Frame time and draw calls of a scene of a few hundred meshes at 1280 x 720 in whatever OpenGL the
// machine has (Mesa's llvmpipe on a machine without GPU), at each quality level. The ratio it stands
// for is meshes_per_draw_call: meshes of one kind share an instanced draw, so draw calls stay at one
// per kind however many meshes there are (draw calls are what costs in a software renderer); fps
// across the quality rows shows what each level saves.
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace quarn {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};

void buildScene(World& world, int meshes) {
    GameObject& eye = world.createObject("Camera");
    eye.transform().setPosition({0, 12, -30});
    eye.transform().setEulerAngles({20, 0, 0});
    auto& camera = eye.addComponent<Camera>();
    camera.backgroundColor = {0.55f, 0.7f, 0.85f, 1};
    GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<DirectionalLight>();
    auto& look = world.createObject("Look").addComponent<RenderSettings>();
    look.fog = true;
    look.fogColor = camera.backgroundColor;
    look.fogStartDistance = 30;
    look.fogEndDistance = 140;
    GameObject& ground = world.createObject("Ground");
    ground.transform().setLocalScale({20, 1, 20});
    auto& sand = ground.addComponent<MeshRenderer>();
    sand.mesh = "plane";
    sand.color = {0.76f, 0.68f, 0.5f, 1};
    const char* kinds[] = {"box", "box", "box", "sphere", "capsule", "cylinder"};
    for (int i = 0; i < meshes; ++i) {
        GameObject& object = world.createObject("Mesh");
        object.transform().setPosition({float(i % 20) * 4 - 40, 0.5f + float(i % 3), float(i / 20) * 4});
        object.transform().setEulerAngles({0, float(i * 37 % 360), 0});
        auto& mesh = object.addComponent<MeshRenderer>();
        mesh.mesh = kinds[i % 6];
        mesh.color = {0.3f + 0.1f * float(i % 7), 0.4f + 0.05f * float(i % 5), 0.3f, 1};
    }
}

void BM_RenderFrame(benchmark::State& state) {
    const int quality = int(state.range(0));
    const int meshes = int(state.range(1));
    World world;
    try {
        world.addService<Window>(WindowSettings::offscreenOf(kScreen));
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    auto& renderer = world.addService<Renderer>(world, RenderBackend::OpenGL, kScreen);
    renderer.setQualityLevel(quality);
    buildScene(world, meshes);
    world.frame(1.0 / 60);
    renderer.waitForGpu();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.frame(1.0 / 60);
        renderer.waitForGpu();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    const RenderStats& stats = renderer.lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["meshes_drawn"] = stats.instances;
    state.counters["meshes_per_draw_call"] = double(stats.instances) / std::max(stats.drawCalls, 1);
    state.counters["fps"] = double(state.iterations()) / std::max(seconds, 1e-9);
    state.SetLabel(renderer.quality().name);
}

BENCHMARK(BM_RenderFrame)
    ->ArgNames({"quality", "meshes"})
    ->Args({2, 300})
    ->Args({1, 300})
    ->Args({0, 300})
    ->Args({2, 1000})
    ->Args({2, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
}  // namespace quarn

BENCHMARK_MAIN();
