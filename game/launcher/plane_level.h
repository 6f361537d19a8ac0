#pragma once
// A campaign level flown from a mounted gun: it keeps the on-foot controls, the fog and its own
// listed objects hidden for as long as the level runs, and passes crosshair changes of the level
// manager and the level's tally on to its gun.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/launcher/mounted_gun.h"
#include "game/mission/fight_roles.h"

#include <vector>

namespace quarn {
class RenderSettings;
}

namespace quarn::game {

class PlaneLevel : public Component, public LauncherCrosshair {
public:
    std::vector<Ref<GameObject>> PlaneLevelObjects;  // kept hidden while the level runs
    Ref<MountedGun> weaponLauncher;

    void setCrosshairShown(bool shown) override;

    void start() override;
    // Every step, since other parts of the fight show these things again.
    void fixedUpdate() override;

private:
    void hideOnFootView();

    Ref<RenderSettings> sceneSettings_;  // found once: the fog is switched off on every step
};

}  // namespace quarn::game
