#pragma once
// A mounted launcher the player mans: a list of weapons with one current, a crosshair flag that
// says whether it may fire, the player held at its seat with the on-foot weapons put away. It reads
// the player's command record (fire held, next or previous weapon), so whoever fills that record
// works it; an on-screen trigger adds to it on a touch screen.
// Its shots down walked targets (reported through onTargetDowned) and hand every other hit to the
// one damage path.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/raycast_hit.h"
#include "kits/launcher/launcher_weapon.h"
#include "kits/launcher/walked_target.h"
#include "kits/shooter/camera/camera_control.h"

#include <functional>
#include <vector>

namespace quarn::launcher {

class WeaponLauncher : public Component {
public:
    // The launcher of the level running in this world, if any.
    static WeaponLauncher* of(const World& world);
    // Hears of every walked target a launcher downs; the game passes it on to its level's tally.
    static std::function<void(Transform& target)> onTargetDowned;

    std::vector<Ref<LauncherWeapon>> weapons;
    int currentWeapon = 0;
    bool showCrosshair = false;      // the crosshair flag: up while the launcher may fire
    bool touchMode = false;          // its owner says so; the touch controls show only then
    Ref<GameObject> crosshair;       // shown with the flag
    Ref<GameObject> touchControls;   // trigger and look zone, shown with the flag in touch mode
    Ref<Transform> seat;             // where the player's feet are held; none leaves the player be
    TargetBlast blast;
    float downedStayTime = 5;        // seconds a downed target lies before it is cleared away

    void setCrosshair(bool shown);
    // The on-screen trigger: held or let go.
    void Trigger(bool held);
    void NextWeapon();
    void PreviousWeapon();
    LauncherWeapon* current() const;
    // Fires the current weapon now if it may; whether a shot left.
    bool fire();
    // A shot's hit: a walked target is downed, anything else takes the weapon's damage.
    void strike(const RaycastHit& hit, glm::vec3 direction, const LauncherWeapon& weapon);
    int targetsDowned() const { return downed_; }

    void awake() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void readCommands();
    void showTouchControls();
    void selectWeapon(int index);
    void fireRound(LauncherWeapon& weapon, glm::vec3 from, glm::vec3 origin, glm::vec3 direction, float reach);
    glm::vec3 aimedPoint(const LauncherWeapon& weapon, const shooter::AimRay& aim) const;
    void launchProjectile(LauncherWeapon& weapon, glm::vec3 from, glm::vec3 target);
    void putAwayPlayerWeapons(bool away);
    // Downed targets would soon crowd the path and stop the shots meant for the living.
    Routine clearAway(Ref<GameObject> downed);

    bool trigger_ = false;
    int downed_ = 0;
    Ref<GameObject> storedWeapons_;
};

}  // namespace quarn::launcher
