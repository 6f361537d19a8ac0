/*
 * Opens the window as a service of the world, then drives the world through the windowed loop
 * until it stops. While the loop runs, its hooks pass platform events to the input pump and each
 * new size to the renderer, the input and the UI. The renderer and input services must exist
 * before the run starts, as they are dereferenced unchecked.
 */
#include "app/windowed_run.h"

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_pump.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/window.h"
#include "engine/platform/windowed_loop.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace quarn::app {

Window* openWindow(World& world, glm::ivec2 size) {
    try {
        WindowSettings settings;
        settings.size = size;
        Window& window = world.addService<Window>(settings);
        world.addService<UrlOpener>();
        if (window.offscreen()) world.log().info("no display: drawing offscreen");
        return &window;
    } catch (const WindowError& e) {
        // Only a WindowError becomes a null result; other exceptions pass to the caller.
        world.log().error("quarn: {}", e.what());
        return nullptr;
    }
}

int runWindowed(World& world, Window& window, const Options& options, const std::function<bool()>& finished) {
    auto& renderer = *world.service<Renderer>();
    Input& input = *world.service<Input>();
    SdlInputPump pump(input);
    WindowedLoopHooks hooks;
    hooks.onEvent = [&](const void* event) { pump.handle(event); };
    hooks.onResize = [&](glm::ivec2 size) {
        renderer.setScreenSize(size);
        input.setScreenSize(size);
        // The UI is looked up at each resize and may be absent, unlike the renderer and input.
        if (auto* ui = world.service<UiSystem>()) {
            ui->setScreenSize(size);
            const glm::vec4 insets = window.safeAreaInsets();
            ui->setSafeInsets({insets.x, insets.y, insets.z, insets.w});
        }
    };
    hooks.shouldStop = finished;
    runWindowedLoop(world, window, hooks);
    world.quit();
    // A failed screenshot returns 1 whatever exit status the world holds; with no path given,
    // nothing is saved.
    if (!options.screenshot.empty() && !renderer.saveScreenshot(options.screenshot)) return 1;
    return world.exitStatus();
}

}  // namespace quarn::app
