/*
 * Each frame turns the object a fraction of the remaining way to the weapon's local rotation, so
 * the turn slows as it closes in.
 */
#include "game/scenery/camera_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/reflection.h"
#include "kits/launcher/weapon_launcher.h"

#include <glm/gtc/quaternion.hpp>

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<CameraMovement>("CameraMovement");
    return true;
}();

}  // namespace

void CameraMovement::update() {
    const launcher::WeaponLauncher* controller = launcher::WeaponLauncher::of(world());
    const launcher::LauncherWeapon* weapon = controller ? controller->current() : nullptr;
    if (!weapon) return;
    // smoothTime acts as a rate, not a duration: at 0.02 seconds a frame the factor is 0.03.
    const float factor = smoothTime * time().deltaTime;
    transform().setLocalRotation(glm::slerp(transform().localRotation(), weapon->transform().localRotation(), factor));
}

}  // namespace quarn::game
