/*
 * Decides when a weapon may shoot and animates its recoil. The launcher asks ready and then calls
 * shotFired, which starts the pause, adds heat, uses up a round and sets the kick; update then
 * works heat, kick and reload back down over time.
 */
#include "kits/launcher/launcher_weapon.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/reflection.h"

#include <algorithm>

namespace quarn::launcher {

namespace {

const bool registered = [] {
    reflectEnum<ShotKind>("ShotKind", {{"Ray", ShotKind::Ray}, {"Projectile", ShotKind::Projectile}});
    reflectComponent<LauncherWeapon>("LauncherWeapon")
        .field("shot", &LauncherWeapon::shot)
        .field("fireRate", &LauncherWeapon::fireRate)
        .field("range", &LauncherWeapon::range)
        .field("roundRadius", &LauncherWeapon::roundRadius)
        .field("damage", &LauncherWeapon::damage)
        .field("projectileSpeed", &LauncherWeapon::projectileSpeed)
        .field("recoil", &LauncherWeapon::recoil)
        .field("recoilRecovery", &LauncherWeapon::recoilRecovery)
        .field("heatPerShot", &LauncherWeapon::heatPerShot)
        .field("coolingRate", &LauncherWeapon::coolingRate)
        .field("clipSize", &LauncherWeapon::clipSize)
        .field("reloadTime", &LauncherWeapon::reloadTime)
        .field("fireSound", &LauncherWeapon::fireSound);
    return true;
}();

}  // namespace

void LauncherWeapon::awake() {
    roundsLeft_ = clipSize;
    restPosition_ = transform().localPosition();
}

bool LauncherWeapon::ready() const {
    // The tiny allowance keeps rounding in the clock from costing a shot one more frame.
    return !overheated_ && !reloading() && time().time + 1e-9 >= nextShotAt_;
}

void LauncherWeapon::shotFired() {
    nextShotAt_ = time().time + fireRate;
    heat_ = std::min(1.0f, heat_ + heatPerShot);
    if (heatPerShot > 0 && heat_ >= 1) overheated_ = true;
    // With a clip size of 0 the test stops before the decrement, so rounds are never counted. A
    // nonzero reloadDoneAt_ is what marks a reload as running.
    if (clipSize > 0 && --roundsLeft_ <= 0) reloadDoneAt_ = time().time + reloadTime;
    // Set, not added, so rapid fire never pushes the weapon back further than one recoil.
    kick_ = recoil;
}

glm::vec3 LauncherWeapon::muzzle() const {
    if (const Transform* end = transform().find("Muzzle")) return end->position();
    return transform().position();
}

void LauncherWeapon::update() {
    const float dt = time().deltaTime;
    cool(dt);
    recover(dt);
    if (reloading() && time().time + 1e-9 >= reloadDoneAt_) {
        reloadDoneAt_ = 0;
        roundsLeft_ = clipSize;
    }
}

// An overheated weapon fires again only once it has cooled right down.
void LauncherWeapon::cool(float dt) {
    heat_ = std::max(0.0f, heat_ - coolingRate * dt);
    if (heat_ <= 0) overheated_ = false;
}

void LauncherWeapon::recover(float dt) {
    kick_ = std::max(0.0f, kick_ - recoilRecovery * dt);
    // Rebuilt from the rest position each time, so offsets cannot pile up. A kick of 0.08 m at 0.6
    // m/s is gone after about 0.13 s.
    const glm::vec3 back = transform().localRotation() * glm::vec3(0, 0, -kick_);
    transform().setLocalPosition(restPosition_ + back);
}

}  // namespace quarn::launcher
