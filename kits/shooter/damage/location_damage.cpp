#include "kits/shooter/damage/location_damage.h"

#include "engine/scene/reflection.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<LocationDamage>("LocationDamage")
        .field("headShot", &LocationDamage::headShot)
        .field("damageMultiplier", &LocationDamage::damageMultiplier);
    return true;
}();
}  // namespace

void LocationDamage::ApplyDamage(const CharacterHit& hit) {
    // The character's own receiver sits on this object or above it; a part never hurts itself twice.
    Transform* above = transform().parent();
    auto* character = above ? above->gameObject().getComponentInParent<CharacterDamageReceiver>() : nullptr;
    if (!character) return;
    CharacterHit passed = hit;
    passed.headShot = headShot;
    passed.amount = hit.amount * damageMultiplier;
    character->ApplyDamage(passed);
}

}  // namespace quarn::shooter
