/*
 * Turns off the on-foot controls, the fog and the listed objects at start and again on each fixed
 * step, using the render settings that start() looks up first. Crosshair changes pass straight
 * through to the gun, if one is set.
 */
#include "game/launcher/plane_level.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/scene/reflection.h"
#include "game/hud/in_game_ui_manager.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<PlaneLevel>("PlaneLevel")
        .field("PlaneLevelObjects", &PlaneLevel::PlaneLevelObjects)
        .field("weaponLauncher", &PlaneLevel::weaponLauncher);
    return true;
}();

}  // namespace

void PlaneLevel::setCrosshairShown(bool shown) {
    if (MountedGun* gun = weaponLauncher.get()) gun->setCrosshairShown(shown);
}

void PlaneLevel::start() {
    sceneSettings_ = world().findObjectOfType<RenderSettings>();
    hideOnFootView();
}
void PlaneLevel::fixedUpdate() { hideOnFootView(); }

void PlaneLevel::hideOnFootView() {
    if (InGameUiManager* hud = InGameUiManager::Instance.get()) hud->NormalControlsSetActive(false);
    if (RenderSettings* settings = sceneSettings_.get()) settings->fog = false;
    // Empty entries are passed over, and the activeSelf test spares objects that are already
    // hidden another setActive call.
    for (const Ref<GameObject>& object : PlaneLevelObjects)
        if (GameObject* hidden = object.get(); hidden && hidden->activeSelf()) hidden->setActive(false);
}

}  // namespace quarn::game
