/*
 * Turns hurts and hard crashes into lost hit points, and the loss into smoke, fire and one final
 * explosion. Crashes are made into ordinary damage records, so everything passes through the same
 * entry, which notes who is to blame before it subtracts. The destroyed flag closes that entry for
 * good once the vehicle has gone off.
 */
#include "kits/vehicle/vehicle_damage.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/world/blast.h"
#include "kits/shooter/world/explosion_effect.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/player_seat.h"
#include "kits/vehicle/vehicle_entry.h"

#include <algorithm>

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<VehicleDamage>("VehicleDamage")
        .field("hitPoints", &VehicleDamage::hitPoints)
        .field("smokeBelow", &VehicleDamage::smokeBelow)
        .field("fireBelow", &VehicleDamage::fireBelow)
        .field("smoke", &VehicleDamage::smoke)
        .field("fire", &VehicleDamage::fire)
        .field("crashKmh", &VehicleDamage::crashKmh)
        .field("crashDamagePerKmh", &VehicleDamage::crashDamagePerKmh)
        .field("radius", &VehicleDamage::radius)
        .field("damage", &VehicleDamage::damage)
        .field("force", &VehicleDamage::force)
        .field("effect", &VehicleDamage::effect)
        .field("sound", &VehicleDamage::sound)
        .field("reportsKill", &VehicleDamage::reportsKill);
    return true;
}();

void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

// The hop a wreck makes when it goes off, in metres per second.
constexpr float kWreckHop = 4.5f;

}  // namespace

void VehicleDamage::awake() {
    // At least 1, because the wear share is divided by it.
    full_ = std::max(1.0f, hitPoints);
    showWear();
}

void VehicleDamage::ApplyDamage(const shooter::DamageInfo& hurt) {
    if (destroyed_ || hurt.amount <= 0) return;
    blame_.note(hurt);
    hitPoints -= hurt.amount;
    showWear();
    // The blame was noted above, so the blast also counts the hurt that finished the vehicle.
    if (hitPoints <= 0) explode();
}

void VehicleDamage::onCollisionEnter(const Collision& collision) {
    // From metres per second to km/h.
    const float kmh = glm::length(collision.relativeVelocity) * 3.6f;
    if (kmh <= crashKmh) return;
    shooter::DamageInfo crash;
    // Only the speed over the limit hurts: with a limit of 25 and 4 points per km/h, an impact at
    // 60 costs 140 points.
    crash.amount = (kmh - crashKmh) * crashDamagePerKmh;
    crash.means = shooter::MeansOfDeath::Blast;
    crash.inflictor = &transform();
    crash.point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    ApplyDamage(crash);
}

void VehicleDamage::showWear() {
    const float share = hitPoints / full_;
    // Both shares are compared on every change, so a single heavy hit can light smoke and fire
    // together.
    show(smoke, share < smokeBelow);
    show(fire, share < fireBelow);
}

void VehicleDamage::explode() {
    // Set before the blast goes out, so a hurt from it that comes back to this vehicle is ignored
    // and cannot set it off again.
    destroyed_ = true;
    hitPoints = 0;
    PlayerSeat& seat = PlayerSeat::of(world());
    Car* car = gameObject().getComponent<Car>();
    // Done before the blast is applied, so the player's body is already back in the world beside
    // the car by then.
    if (car && seat.car() == car) seat.unseat();
    // Covers drivers other than the player too: the wreck listens to no command record.
    if (car) car->driver.reset();
    for (VehicleEntry* door : gameObject().getComponentsInChildren<VehicleEntry>()) door->setEnabled(false);
    if (auto* engineSound = gameObject().getComponent<AudioSource>()) engineSound->stop();
    // As a velocity change the hop is the same for a light car and a heavy one.
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->addForce({0, kWreckHop, 0}, ForceMode::VelocityChange);
    const glm::vec3 centre = transform().position() + glm::vec3(0, 1, 0);
    shooter::Blast blast = shooter::Blast::at(centre, radius, damage, force, &transform());
    shooter::applyBlast(world(), blame_.passOn(blast));
    shooter::spawnExplosionEffect(world(), centre, effect, sound);
    // The hit points are now 0, so smoke and fire both show for any threshold above zero.
    showWear();
    if (reportsKill) shooter::ShooterEvents::of(world()).vehicleDestroyed.invoke(gameObject());
}

}  // namespace quarn::vehicle
