#pragma once
// A campaign level flown from a mounted launcher: it keeps the on-foot controls, the fog and its own
// listed objects hidden for as long as the level runs, passes crosshair changes of the level manager
// and the level's tally on to its launcher, and tells the launcher whether the screen is touched.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/mission/fight_roles.h"
#include "kits/launcher/weapon_launcher.h"

#include <vector>

namespace quarn {
class RenderSettings;
}

namespace quarn::game {

class PlaneLevel : public Component, public LauncherCrosshair {
public:
    std::vector<Ref<GameObject>> PlaneLevelObjects;  // kept hidden while the level runs
    Ref<launcher::WeaponLauncher> weaponLauncher;

    void setCrosshairShown(bool shown) override;

    void start() override;
    // Every step, since other parts of the fight show these things again.
    void fixedUpdate() override;

private:
    void hideOnFootView();
    void tellLauncherInputMode();

    Ref<RenderSettings> sceneSettings_;  // found once: the fog is switched off on every step
};

}  // namespace quarn::game
