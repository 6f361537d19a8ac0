#include "app/game_services.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/window.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/state/first_run_quality.h"
#include "game/state/game_world.h"
#include "game/store/weapon_catalogue.h"
#include "game/store/weapon_silhouettes.h"

#include <filesystem>

namespace quarn::app {

namespace fs = std::filesystem;

namespace {

constexpr double kSceneBuildSecondsPerFrame = 0.008;  // half a frame at 60 frames a second

// Without its catalogue every weapon would deal no damage and every fight would be unwinnable.
bool weaponCatalogueReads(World& world, const std::string& contentFolder) {
    const game::WeaponCatalogue catalogue = game::loadWeaponCatalogue((fs::path(contentFolder) / "weapons.json").string());
    if (catalogue.ok()) return true;
    world.log().error("{}", catalogue.error);
    world.log().info("quarn cannot start without its weapon catalogue");
    return false;
}

}  // namespace

bool addGameServices(World& world, const std::string& dataFolder, const std::string& contentFolder, Window* window) {
    world.addService<ContentFolder>(ContentFolder{contentFolder});
    auto& input = world.addService<Input>(world);
    if (!input.loadBindings((fs::path(contentFolder) / "input.json").string())) return false;
    if (!weaponCatalogueReads(world, contentFolder)) return false;
    world.addService<UiSystem>(world, ContentFolder{contentFolder}.file(UiFont::kContentPath), game::weaponSilhouetteSprites(world));
    world.addService<PhysicsWorld>(world);
    world.addService<NavMesh>(world).setCacheFolder((fs::path(dataFolder) / "navmesh").string());
    if (window) {
        world.addService<Renderer>(world, RenderBackend::OpenGL, window->drawableSize());
    } else {
        world.addService<Renderer>(world, RenderBackend::None);
    }
    // The clips are made while the start-up scene shows, so loading the menu does not wait for them.
    world.addService<AudioClips>(world.log()).synthesiseInBackground();
    world.addService<AudioDevice>(world, window ? AudioOutput::Device : AudioOutput::None);
    world.addService<PreferenceStore>(dataFolder, world.log());
    auto& scenes = world.addService<SceneManager>(world, (fs::path(contentFolder) / "scenes" / "build_list.json").string());
    // A drawn game builds a loading scene by the time its frames can spare; a run without a window
    // keeps the fixed slices, so it plays the same frames on every machine.
    if (window) scenes.setBuildTimePerFrame(kSceneBuildSecondsPerFrame);
#ifdef __EMSCRIPTEN__
    // Phones differ too much for one default: the first run in a browser finds a quality that keeps up.
    if (window) world.addService<game::FirstRunQuality>(world);
#endif
    game::setCurrentWorld(&world);
    return true;
}

bool loadStartupScene(World& world) { return world.service<SceneManager>()->loadScene(0); }

bool loadSceneFile(World& world, const std::string& path) {
    SceneBuild build(world, path, world.createScene());
    if (!build.readAndParse() || !build.buildRest()) return false;
    // Made active before activate runs, so whatever activation starts already finds this scene as
    // the active one.
    world.setActiveScene(build.scene());
    build.activate();
    world.log().info("scene file '{}' active", path);
    return true;
}

}  // namespace quarn::app
