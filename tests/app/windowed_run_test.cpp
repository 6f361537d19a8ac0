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
    std::filesystem::remove(shot);
    Options options;
    options.frames = 3;
    options.screenshot = shot.string();
    World world;
    const int status = runWindowed(world, options, [&] { return world.time().frameCount >= *options.frames; });
    if (status != 0 && world.log().contains("cannot")) GTEST_SKIP() << "no window can be made here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(world.time().frameCount, 3);
    ASSERT_NE(world.service<Renderer>(), nullptr);
    EXPECT_EQ(world.service<Renderer>()->backend(), RenderBackend::OpenGL);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
}

TEST(WindowedRun, HeadlessRunsKeepAnInertRendererAndASilentMixer) {
    World world;
    addHeadlessMediaServices(world);
    ASSERT_NE(world.service<Renderer>(), nullptr);
    EXPECT_EQ(world.service<Renderer>()->backend(), RenderBackend::None);
    world.service<Renderer>()->setQualityLevel(0);
    world.frame(1.0 / 60);
    EXPECT_EQ(world.service<Renderer>()->qualityLevel(), 0);
}

}  // namespace
}  // namespace quarn::app
