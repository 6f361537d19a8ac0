/*
 * Links a door's trigger volume to the drive button and the seat. Standing in the trigger makes
 * the offer through the bridge, and the fixed step then acts on the player's choice, seating or
 * unseating. The inside flag marks that this door has an offer open; leaving, closing or getting
 * in clears it.
 */
#include "kits/vehicle/vehicle_entry.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/driving_bridge.h"
#include "kits/vehicle/player_seat.h"

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<VehicleEntry>("VehicleEntry").field("car", &VehicleEntry::car);
    return true;
}();

}  // namespace

void VehicleEntry::awake() {
    if (!car) car = gameObject().getComponentInParent<Car>();
}

bool VehicleEntry::isPlayer(const Collider& other) const { return other.gameObject().tag == shooter::tags::Player; }

void VehicleEntry::onTriggerStay(Collider& other) {
    PlayerSeat& seat = PlayerSeat::of(world());
    if (!isActiveAndEnabled() || !isPlayer(other) || !seat.bridge || seat.car() || seat.bridge->wantsToDrive()) return;
    playerInside_ = true;
    seat.bridge->GetInCar(true);
}

void VehicleEntry::onTriggerExit(Collider& other) {
    if (isPlayer(other)) withdrawOffer();
}

// A door that closes (a wrecked car's) takes its offer back.
void VehicleEntry::onDisable() { withdrawOffer(); }

void VehicleEntry::withdrawOffer() {
    // Only a door that made an offer takes one back, so closing another door leaves the button
    // alone.
    if (!playerInside_) return;
    playerInside_ = false;
    if (DrivingBridge* bridge = PlayerSeat::of(world()).bridge) bridge->GetInCar(false);
}

void VehicleEntry::fixedUpdate() {
    PlayerSeat& seat = PlayerSeat::of(world());
    DrivingBridge* bridge = seat.bridge;
    Car* mine = car.get();
    if (!bridge || !mine) return;
    if (seat.car() == mine) {
        // The bridge's wish is the only signal here: once it no longer asks to drive, the player
        // is put out.
        if (!bridge->wantsToDrive()) seat.unseat();
        return;
    }
    if (!playerInside_ || !bridge->wantsToDrive() || seat.car()) return;
    // Cleared before seating, so that a later exit or disable finds no offer to withdraw.
    playerInside_ = false;
    if (seat.seat(*mine)) bridge->GetInCar(false);
}

}  // namespace quarn::vehicle
