/*
 * Holds a campaign level in its launcher view by reapplying the same settings on every fixed step,
 * and connects launcher kills to the level's tally. start finds the render settings first, because
 * hideOnFootView uses them to switch off the fog; after that each step repeats the hiding and
 * passes the input mode on.
 */
#include "game/launcher/plane_level.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/scene/reflection.h"
#include "game/control/quarn_manager.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/mission/level_controller.h"
#include "kits/minimap/map_marker.h"

namespace quarn::game {

namespace {

// onTargetDowned is one static callback shared by all launchers, so it captures nothing and looks
// up the running level at each kill; with no level the minimap mark is still hidden.
const bool registered = [] {
    reflectComponent<PlaneLevel>("PlaneLevel")
        .field("PlaneLevelObjects", &PlaneLevel::PlaneLevelObjects)
        .field("weaponLauncher", &PlaneLevel::weaponLauncher);
    // A walked target downed by a launcher is one kill of the running level, and leaves the minimap.
    launcher::WeaponLauncher::onTargetDowned = [](Transform& target) {
        if (auto* mark = target.gameObject().getComponent<minimap::MapMarker>()) mark->Hide();
        if (LevelController* level = LevelController::instance.get()) level->EnemyKilled(&target, false);
    };
    return true;
}();

}  // namespace

void PlaneLevel::setCrosshairShown(bool shown) {
    if (launcher::WeaponLauncher* gun = weaponLauncher.get()) gun->setCrosshair(shown);
}

void PlaneLevel::start() {
    sceneSettings_ = world().findObjectOfType<RenderSettings>();
    hideOnFootView();
    tellLauncherInputMode();
}

void PlaneLevel::fixedUpdate() {
    hideOnFootView();
    tellLauncherInputMode();
}

void PlaneLevel::hideOnFootView() {
    if (InGameUiManager* hud = InGameUiManager::Instance.get()) hud->NormalControlsSetActive(false);
    if (RenderSettings* settings = sceneSettings_.get()) settings->fog = false;
    for (const Ref<GameObject>& object : PlaneLevelObjects)
        if (GameObject* hidden = object.get(); hidden && hidden->activeSelf()) hidden->setActive(false);
}

void PlaneLevel::tellLauncherInputMode() {
    const QuarnManager* bridge = QuarnManager::Instance.get();
    // Without a bridge the launcher is told it is not in touch mode.
    if (launcher::WeaponLauncher* gun = weaponLauncher.get())
        gun->touchMode = bridge && bridge->inputMode == InputMode::touch;
}

}  // namespace quarn::game
