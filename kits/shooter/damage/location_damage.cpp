/*
 * Each hit is copied, given this part's values and handed to the receiver found above it.
 */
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

// The character's own receiver sits above this part; a part never hurts itself twice.
DamageReceiver& LocationDamage::body() {
    // Starting at the parent keeps the search from finding this part itself.
    Transform* above = transform().parent();
    auto* character = above ? above->gameObject().getComponentInParent<DamageReceiver>() : nullptr;
    return character ? character->body() : *this;
}

void LocationDamage::ApplyDamage(const DamageInfo& hit) {
    DamageReceiver& character = body();
    // With no receiver above, the hit is dropped.
    if (&character == this) return;
    DamageInfo passed = hit;
    // This overwrites the incoming flag, so a part set to false also clears it. With a multiplier
    // of 2, an amount of 40 arrives as 80.
    passed.headShot = headShot;
    passed.amount = hit.amount * damageMultiplier;
    character.ApplyDamage(passed);
}

}  // namespace quarn::shooter
