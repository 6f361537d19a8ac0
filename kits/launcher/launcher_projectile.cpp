/*
 * Flies a shot by sweeping a sphere along each physics step's path, so a fast round cannot skip
 * something thin between two positions. The first collider met goes to the launcher's strike, and
 * the shot ends there.
 */
#include "kits/launcher/launcher_projectile.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "kits/launcher/launcher_weapon.h"
#include "kits/launcher/weapon_launcher.h"
#include "kits/shooter/weapons/hit_delivery.h"

#include <algorithm>

namespace quarn::launcher {

void LauncherProjectile::fixedUpdate() {
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    WeaponLauncher* owner = launcher.get();
    const float speed = glm::length(velocity);
    if (!physics || !owner || !weapon || speed <= 0 || rangeLeft <= 0) {
        world().destroy(gameObject());
        return;
    }
    const glm::vec3 from = transform().position();
    const glm::vec3 direction = velocity / speed;
    // The last step is cut to the range left: at 90 m/s a 0.02 s step covers 1.8 m, but with 1 m
    // left it covers 1 m, and the next call destroys the shot.
    const float step = std::min(speed * time().deltaTime, rangeLeft);
    const auto hit = physics->sphereCast(from, weapon->roundRadius, direction, step, shooter::playerShotLayers(), QueryTriggerInteraction::Ignore);
    if (hit && hit->collider) {
        owner->strike(*hit, direction, *weapon);
        world().destroy(gameObject());
        return;
    }
    transform().setPosition(from + direction * step);
    transform().lookAt(from + direction * (step + 1));
    rangeLeft -= step;
}

}  // namespace quarn::launcher
