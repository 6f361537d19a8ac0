/*
 * Requests an asynchronous load of kGameplayScene each time the component is enabled; if the world
 * has no SceneManager service, nothing happens.
 */
#include "game/menus/ui_loading.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<uiLoading>("uiLoading");
    return true;
}();
}  // namespace

void uiLoading::onEnable() {
    if (auto* scenes = world().service<SceneManager>()) scenes->loadSceneAsync(kGameplayScene);
}

}  // namespace quarn::game
