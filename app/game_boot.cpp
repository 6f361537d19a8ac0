/*
 * Brings a world up with far fewer services than addGameServices, just preferences and scenes, and
 * reports whether build-index scene 0 from the content folder's build list could be loaded.
 */
#include "app/game_boot.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"

#include <filesystem>

namespace quarn::app {

bool bootGame(World& world, const std::string& dataFolder, const std::string& contentFolder) {
    world.addService<PreferenceStore>(dataFolder, world.log());
    const std::string buildList = (std::filesystem::path(contentFolder) / "scenes" / "build_list.json").string();
    auto& scenes = world.addService<SceneManager>(world, buildList);
    return scenes.loadScene(0);
}

}  // namespace quarn::app
