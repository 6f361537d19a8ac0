#include "game/menus/initializer.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"
#include "game/state/game_configuration.h"
#include "game/state/game_keys.h"
#include "game/state/game_settings.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<Initializer>("Initializer");
    return true;
}();
}  // namespace

void Initializer::onEnable() {
    world().time().timeScale = 1;  // a previous run may have ended paused
    // The player's graphics quality holds from the first frame, not only once the settings page opens.
    applyQuality(world(), GameConfiguration::GetIntegerGameKeyValue(kSelectedQualityKey));
    invoke("loadMenu", kStartupDelay, [this] {
        if (auto* scenes = world().service<SceneManager>()) scenes->loadSceneAsync(kMenuScene);
    });
}

}  // namespace quarn::game
