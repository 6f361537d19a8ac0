// The battlefield frame: the scene of battlefield_scene.h drawn at 1280 x 720 at the middle quality
// level, first by Mesa's software renderer held to 2 threads on 2 cores (the machine the game must
// hold 60 fps on), then unlimited. Each measured run happens in a child process, so the thread
// limit applies from the first GL call and each run's peak resident memory is its own. Also: the
// simulation cost of 2,000 live particles. Every figure is printed against its goal.
#include "bench/battlefield_scene.h"
#include "bench/drawn_frames.h"
#include "engine/fx/effects.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace quarn::bench {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr int kMiddleQuality = 1;
constexpr double kFrameGoalMs = 1000.0 / 60, kDrawCallGoal = 150, kParticleGoalMs = 0.3, kMemoryGoalMb = 200;

struct FrameFigures {
    double medianMs = 0, p99Ms = 0, worstMs = 0;
    int drawCalls = 0, instances = 0, particles = 0, triangles = 0;
    double peakMb = 0;
    double cpuMs = 0;  // processor time of all the run's threads, per frame
};

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Runs in the child: builds the scene, settles it, then times whole frames drawn and swapped like
// the game's loop does.
int measureFrames(const char* screenshot) {
    World world(1);
    world.log().setMinimumLevel(quarn::LogLevel::Warning);
    world.log().toStderr();
    Window* window = offscreenWindowOrSkip(world, kScreen);
    if (!window) return 0;
    auto& renderer = world.addService<Renderer>(world, RenderBackend::OpenGL, kScreen);
    renderer.setQualityLevel(kMiddleQuality);
    Effects::of(world);
    buildBattlefield(world);
    for (int i = 0; i < 120; ++i) world.frame(1.0 / 60);  // the emitters fill up
    const DrawnTiming timing = timeDrawnFrames(world, *window, renderer, 1.0 / 60, 240);
    const RenderStats& stats = renderer.lastFrameStats();
    std::printf("figures %.3f %.3f %.3f %d %d %zu %.1f %.3f %d\n", timing.medianMs, timing.p99Ms, timing.worstMs, stats.drawCalls,
                stats.instances, Effects::of(world).liveParticles(), peakResidentMb(), timing.cpuMsPerFrame, stats.triangles);
    if (screenshot && !renderer.saveScreenshot(screenshot)) return 1;
    return 0;
}

bool runChild(const std::string& prefix, FrameFigures& out, std::string& note) {
    const std::string self = ownExecutable();
    if (self.empty()) return false;
    const std::string command = prefix + " '" + self + "' --measure-frames";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::array<char, 512> line{};
    bool found = false;
    while (std::fgets(line.data(), line.size(), pipe)) {
        if (std::sscanf(line.data(), "figures %lf %lf %lf %d %d %d %lf %lf %d", &out.medianMs, &out.p99Ms, &out.worstMs,
                        &out.drawCalls, &out.instances, &out.particles, &out.peakMb, &out.cpuMs, &out.triangles) == 9)
            found = true;
        else if (std::strncmp(line.data(), "skipped", 7) == 0)
            note = line.data();
    }
    return pclose(pipe) == 0 && found;
}

void verdict(const char* what, double figure, double goal, const char* unit) {
    std::printf("%-60s %9.2f %-3s (goal at most %.1f %s) %s\n", what, figure, unit, goal, unit, figure <= goal ? "ok" : "MISSED");
}

// 2,000 particles alive, always: a looping smoke emitter replaces each one as it dies.
void BM_ParticleSimulation(benchmark::State& state) {
    World world(1);
    Effects& effects = Effects::of(world);
    EffectDefinition smoke = *effects.find("smoke_trail");
    smoke.emitters.resize(1);
    smoke.emitters[0].rate = 1000;
    smoke.emitters[0].lifetime = {2, 2};
    effects.define("bench_smoke", smoke);
    effects.spawn("bench_smoke", {0, 0, 0});
    for (int i = 0; i < 150; ++i) effects.advance(1.0f / 60);
    for (auto _ : state) effects.advance(1.0f / 60);
    state.counters["particles"] = double(effects.liveParticles());
}
BENCHMARK(BM_ParticleSimulation)->Unit(benchmark::kMillisecond);

class Keeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) ms = r.GetAdjustedRealTime(), particles = r.counters.at("particles").value;
        ConsoleReporter::ReportRuns(runs);
    }
    double ms = 0, particles = 0;
};

}  // namespace
}  // namespace quarn::bench

int main(int argc, char** argv) {
    using namespace quarn::bench;
    if (argc >= 2 && std::strcmp(argv[1], "--measure-frames") == 0) return measureFrames(argc >= 3 ? argv[2] : nullptr);
    if (argc >= 3 && std::strcmp(argv[1], "--screenshot") == 0) return measureFrames(argv[2]);

    benchmark::Initialize(&argc, argv);
    Keeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);

    FrameFigures limited, single, unlimited;
    std::string note;
    const bool haveLimited = runChild("LP_NUM_THREADS=2 taskset -c 1,2", limited, note);
    const bool haveSingle = runChild("LP_NUM_THREADS=1 taskset -c 0", single, note);
    const bool haveUnlimited = runChild("", unlimited, note);
    std::printf("\nbattlefield at 1280 x 720, middle quality:\n");
    if (haveLimited) {
        verdict("frame, software renderer on 2 threads (median)", limited.medianMs, kFrameGoalMs, "ms");
        verdict("frame, software renderer on 2 threads (99th percentile)", limited.p99Ms, kFrameGoalMs, "ms");
        std::printf("%-60s %9.2f ms\n", "frame, software renderer on 2 threads (worst)", limited.worstMs);
        // On a busy machine the wall clock also counts waiting for the cores; the processor time
        // the run used, shared over its two cores, is what a free machine would take at best.
        verdict("processor time per frame over 2 cores", limited.cpuMs / 2, kFrameGoalMs, "ms");
        verdict("draw calls", limited.drawCalls, kDrawCallGoal, "");
        std::printf("%-60s %9d\n", "meshes drawn", limited.instances);
        std::printf("%-60s %9d\n", "triangles drawn", limited.triangles);
        verdict("peak resident memory", limited.peakMb, kMemoryGoalMb, "MB");
    } else {
        std::printf("no frame figures: %s\n", note.empty() ? "the measuring run failed" : note.c_str());
    }
    if (haveSingle) {
        verdict("frame, software renderer on 1 thread (median)", single.medianMs, kFrameGoalMs, "ms");
        verdict("frame, software renderer on 1 thread (99th percentile)", single.p99Ms, kFrameGoalMs, "ms");
    }
    if (haveUnlimited) std::printf("%-60s %9.2f ms (reported only)\n", "frame, software renderer unlimited (median)", unlimited.medianMs);
    verdict("simulation of the live particles, per frame", keeper.ms, kParticleGoalMs, "ms");
    std::printf("%-60s %9.0f\n", "live particles", keeper.particles);
    return 0;
}
