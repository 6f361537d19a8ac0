#include "app/windowed_run.h"

#include "app/options.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/platform/windowed_loop.h"
#include "engine/render/renderer.h"

namespace quarn::app {

namespace {

void addAudio(World& world, AudioOutput output) {
    world.addService<AudioClips>(world.log());
    world.addService<AudioDevice>(world, output);
}

}  // namespace

void addHeadlessMediaServices(World& world) {
    world.addService<Renderer>(world, RenderBackend::None);
    addAudio(world, AudioOutput::None);
}

int runWindowed(World& world, const Options& options, const std::function<bool()>& finished) {
    Window* window = nullptr;
    try {
        // Added before the renderer, so the GL context outlives everything drawn with it.
        window = &world.addService<Window>(WindowSettings{});
    } catch (const WindowError& e) {
        world.log().error("quarn: {}", e.what());
        return 1;
    }
    if (window->offscreen()) world.log().info("no display: drawing offscreen");
    auto& renderer = world.addService<Renderer>(world, RenderBackend::OpenGL, window->drawableSize());
    addAudio(world, AudioOutput::Device);

    WindowedLoopHooks hooks;
    hooks.onResize = [&](glm::ivec2 size) { renderer.setScreenSize(size); };
    hooks.shouldStop = finished;
    runWindowedLoop(world, *window, hooks);
    world.quit();
    if (!options.screenshot.empty() && !renderer.saveScreenshot(options.screenshot)) return 1;
    return world.exitStatus();
}

}  // namespace quarn::app
