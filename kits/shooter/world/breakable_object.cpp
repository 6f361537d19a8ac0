/*
 * Takes each hurt off the hit points until none are left, then swaps in the broken version, spawns
 * the effect and destroys the object.
 */
#include "kits/shooter/world/breakable_object.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/world/explosion_effect.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<BreakableObject>("BreakableObject")
        .field("hitPoints", &BreakableObject::hitPoints)
        .field("brokenVersion", &BreakableObject::brokenVersion)
        .field("effect", &BreakableObject::effect)
        .field("sound", &BreakableObject::sound);
    return true;
}();
}  // namespace

void BreakableObject::ApplyDamage(const DamageInfo& damage) {
    if (broken_) return;
    hitPoints -= damage.amount;
    if (hitPoints > 0) return;
    // Set before the swap, so a later hurt returns at the top and cannot spawn a second effect.
    broken_ = true;
    if (GameObject* broken = brokenVersion.get()) {
        broken->transform().setParent(transform().parent());
        broken->transform().setPosition(transform().position());
        broken->transform().setRotation(transform().rotation());
        // Activated last, once it already stands where the object stood.
        broken->setActive(true);
    }
    spawnExplosionEffect(world(), transform().position(), effect, sound);
    world().destroy(gameObject());
}

}  // namespace quarn::shooter
