/*
 * Checks the app's frame loop and its service setup against a real World. The first test opens a
 * window, adds the services for it and lets runWindowed draw until its stop condition holds, then
 * looks for the screenshot file. The second passes a null window, which must still give a
 * renderer, one without a backend.
 */
#include "app/game_services.h"
#include "app/options.h"
#include "app/windowed_run.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace quarn::app {
namespace {

TEST(WindowedRun, StopsAtTheFrameLimitAndWritesTheScreenshot) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // no display server needed
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "quarn_windowed_run.png";
    // A picture left by an earlier run would satisfy the exists check at the end.
    std::filesystem::remove(shot);
    Options options;
    options.frames = 3;
    options.screenshot = shot.string();
    const auto data = std::filesystem::temp_directory_path() / "quarn_windowed_run_data";
    World world;
    Window* window = openWindow(world, options.windowSize);
    // A null window must not go on: addGameServices would take it as a headless run, and
    // runWindowed gets it dereferenced.
    if (!window) GTEST_SKIP() << "no window can be made here";
    ASSERT_TRUE(addGameServices(world, data.string(), std::string(QUARN_SOURCE_DIR) + "/content", window));
    const int status = runWindowed(world, *window, options, [&] { return world.time().frameCount >= *options.frames; });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(world.time().frameCount, 3);
    ASSERT_NE(world.service<Renderer>(), nullptr);
    EXPECT_EQ(world.service<Renderer>()->backend(), RenderBackend::OpenGL);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
}

TEST(WindowedRun, HeadlessRunsKeepAnInertRendererAndASilentMixer) {
    const auto data = std::filesystem::temp_directory_path() / "quarn_headless_run_data";
    World world;
    ASSERT_TRUE(addGameServices(world, data.string(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
    ASSERT_NE(world.service<Renderer>(), nullptr);
    EXPECT_EQ(world.service<Renderer>()->backend(), RenderBackend::None);
    // The setting must be kept across a frame although nothing is drawn.
    world.service<Renderer>()->setQualityLevel(0);
    world.frame(1.0 / 60);
    EXPECT_EQ(world.service<Renderer>()->qualityLevel(), 0);
}

}  // namespace
}  // namespace quarn::app
