#include "game/menus/initializer.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<Initializer>("Initializer");
    return true;
}();
}  // namespace

void Initializer::onEnable() {
    world().time().timeScale = 1;  // a previous run may have ended paused
    invoke("loadMenu", kStartupDelay, [this] {
        if (auto* scenes = world().service<SceneManager>()) scenes->loadSceneAsync(kMenuScene);
    });
}

}  // namespace quarn::game
