/*
 * Forwards damage on the car to its driver; FighterDriver adds and removes the relay.
 */
#include "kits/vehicle/driver_hurt_relay.h"

#include "engine/scene/reflection.h"
#include "kits/vehicle/fighter_driver.h"

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<DriverHurtRelay>("DriverHurtRelay");
    return true;
}();

}  // namespace

void DriverHurtRelay::ApplyDamage(const shooter::DamageInfo& damage) {
    // The ref may be empty, or the fighter already out.
    if (FighterDriver* seated = driver.get(); seated && seated->driving()) seated->hurtThroughCar(damage);
}

}  // namespace quarn::vehicle
