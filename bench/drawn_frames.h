#pragma once
// What the drawn-frame benchmarks share: the processor time of the whole process, the program's
// own path (they measure in a child run of themselves, held to two cores), and the timing of frames
// drawn and swapped the way the game's loop does.
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace quarn::bench {

// User and system time of every thread of this process, in seconds.
inline double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// This program's path, empty when it cannot be read.
inline std::string ownExecutable() {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, std::size_t(length)) : std::string();
}

// An offscreen window for the child run, or none where the machine cannot open one: the child then
// says "skipped" and why, and the parent reports the figure as skipped rather than failed.
inline Window* offscreenWindowOrSkip(World& world, glm::ivec2 size) {
    try {
        return &world.addService<Window>(WindowSettings::offscreenOf(size));
    } catch (const WindowError& e) {
        std::printf("skipped: %s\n", e.what());
        return nullptr;
    }
}

struct DrawnTiming {
    double medianMs = 0, p99Ms = 0, worstMs = 0;  // p99Ms: 99 frames in 100 take at most this
    double cpuMsPerFrame = 0;  // processor time of all the run's threads, per frame
    int frames = 0;
};

// Frames follow each other as in the game's loop (the GPU finishes one while the next is
// prepared); each counts from the end of the one before. Frames are drawn while `more(frame)`,
// given the number drawn so far, says so.
inline DrawnTiming timeDrawnFrames(World& world, Window& window, Renderer& renderer, double frameTime,
                                   const std::function<bool(int)>& more) {
    renderer.waitForGpu();
    std::vector<double> times;
    const double cpuBefore = processSeconds();
    auto last = std::chrono::steady_clock::now();
    while (more(int(times.size()))) {
        world.frame(frameTime);
        window.swapBuffers();
        const auto now = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    renderer.waitForGpu();
    DrawnTiming timing;
    if (times.empty()) return timing;
    // The last frame is done once the GPU has finished it.
    times.back() += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - last).count();
    timing.frames = int(times.size());
    timing.cpuMsPerFrame = (processSeconds() - cpuBefore) * 1000 / double(times.size());
    std::sort(times.begin(), times.end());
    timing.medianMs = times[times.size() / 2];
    timing.p99Ms = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    timing.worstMs = times.back();
    return timing;
}

inline DrawnTiming timeDrawnFrames(World& world, Window& window, Renderer& renderer, double frameTime, int count) {
    return timeDrawnFrames(world, window, renderer, frameTime, [count](int frame) { return frame < count; });
}

}  // namespace quarn::bench
