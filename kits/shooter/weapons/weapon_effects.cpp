#include "kits/shooter/weapons/weapon_effects.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/weapons/effect_spawn.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<WeaponEffects>("WeaponEffects")
        .field("tracerSpeed", &WeaponEffects::tracerSpeed)
        .field("tracerLength", &WeaponEffects::tracerLength);
    return true;
}();
}  // namespace

void WeaponEffects::Tracer(glm::vec3 direction, glm::vec3 muzzlePosition, float distance, float swimDistance,
                           bool byPlayer) {
    const float length = glm::length(direction);
    if (!(length > 0)) return;
    ++tracers_;
    const glm::vec3 unit = direction / length;
    // The streak starts `distance` along the shot; a negative one starts it behind the muzzle, so
    // its first frame already shows it leaving the barrel.
    spawnEffect(world(), "tracer", muzzlePosition + unit * distance, unit);
}

void WeaponEffects::Impact(Collider* hitCollider, glm::vec3 point, bool enemyShot, bool melee, glm::vec3 normal) {
    ++impacts_;
    lastImpact_ = point;
    const bool flesh = hitCollider && hitCollider->gameObject().layer == layers::Characters;
    const char* name = flesh ? "hit_puff" : melee ? "impact_sparks" : "impact_dust";
    spawnEffect(world(), name, point, normal);
}

}  // namespace quarn::shooter
