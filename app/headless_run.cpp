/*
 * Steps a world by a fixed time until the caller's test holds, listening meanwhile for scenes that
 * fail to load.
 */
#include "app/headless_run.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace quarn::app {

int runHeadless(World& world, double frameTime, const std::function<bool()>& finished) {
    bool sceneFailed = false;
    SceneManager* scenes = world.service<SceneManager>();
    const Subscription watch = scenes ? scenes->loadFailed().subscribe([&](int buildIndex) {
        sceneFailed = true;
        world.log().info("the headless run ends: scene {} could not be loaded", buildIndex);
        // The loop looks at `finished` alone, so this ends the run only if that test checks
        // quitRequested, as the one from main does.
        world.requestQuit(1);
    }) : Subscription{};
    while (!finished()) world.frame(frameTime);
    // The handler refers to sceneFailed on this stack frame, so it must be gone before the return.
    if (scenes) scenes->loadFailed().unsubscribe(watch);
    world.quit();
    return sceneFailed ? 1 : world.exitStatus();
}

}  // namespace quarn::app
