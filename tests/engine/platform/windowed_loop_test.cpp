/*
 * Runs the windowed loop on an offscreen window and checks when it stops and what it tells its
 * hooks. The second run reuses the same world and window, so the frame count of 5 left by the
 * first run is its baseline.
 */
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/platform/windowed_loop.h"

#include <gtest/gtest.h>

#include <optional>

namespace quarn {
namespace {

std::optional<WindowSettings> offscreen(glm::ivec2 size) {
    WindowSettings settings;
    settings.size = size;
    settings.offscreen = true;
    settings.vsync = false;
    return settings;
}

TEST(WindowedLoop, RunsFramesOnTheRealClockUntilAskedToStop) {
    World world;
    Window* window = nullptr;
    try {
        // Where no window can be created the constructor throws, and the test is skipped rather
        // than failed.
        window = &world.addService<Window>(*offscreen({200, 100}));
    } catch (const WindowError& e) {
        GTEST_SKIP() << "no window can be made here: " << e.what();
    }
    EXPECT_EQ(window->drawableSize(), glm::ivec2(200, 100));
    std::vector<glm::ivec2> sizes;
    WindowedLoopHooks hooks;
    hooks.onResize = [&](glm::ivec2 size) { sizes.push_back(size); };
    // The loop has to ask this between frames for the count to end at exactly 5.
    hooks.shouldStop = [&] { return world.time().frameCount >= 5; };
    runWindowedLoop(world, *window, hooks);
    EXPECT_EQ(world.time().frameCount, 5);
    EXPECT_EQ(sizes, std::vector<glm::ivec2>{glm::ivec2(200, 100)}) << "told once at the start";
    EXPECT_GT(world.time().realtimeSinceStartup, 0.0);

    world.requestQuit(3);
    // These hooks hold no stop condition, so the quit request alone has to end the loop.
    runWindowedLoop(world, *window, {});
    EXPECT_EQ(world.time().frameCount, 5) << "a world that asked to quit runs no more frames";
}

}  // namespace
}  // namespace quarn
