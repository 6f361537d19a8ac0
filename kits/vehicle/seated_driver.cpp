/*
 * Holds the driver figure at the seat of the car the player drives by copying the seat's place
 * each late update; without such a car the figure stays where it was.
 */
#include "kits/vehicle/seated_driver.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/vehicle/player_seat.h"

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<SeatedDriver>("SeatedDriver");
    return true;
}();

}  // namespace

void SeatedDriver::lateUpdate() {
    const Car* car = PlayerSeat::of(world()).car();
    // A car with no seat set carries the figure at its own origin.
    const Transform* seat = car ? (car->seat ? car->seat.get() : &car->transform()) : nullptr;
    if (!seat) return;
    transform().setPosition(seat->position());
    transform().setRotation(seat->rotation());
}

}  // namespace quarn::vehicle
