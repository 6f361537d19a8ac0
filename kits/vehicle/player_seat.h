#pragma once
// Who drives what in one world: puts the player into a car (the body leaves the world for as long
// as it drives, the car takes the player's command record, the follow camera takes over the view)
// and back out at the car's door. One per world, made on first use.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "kits/vehicle/car.h"

namespace quarn::vehicle {

class DrivingBridge;

class PlayerSeat {
public:
    static PlayerSeat& of(World& world);
    explicit PlayerSeat(World& world) : world_(&world) {}

    DrivingBridge* bridge = nullptr;  // set by the game's action bridge while it lives

    // The car the player drives, if any.
    Car* car() const { return car_.get(); }
    // The player's body, while it sits in a car.
    GameObject* player() const { return player_.get(); }
    // Puts the player found through the main camera into the car; false when there is no player.
    bool seat(Car& car);
    // Puts the player out beside the car, on the first free side; the car stops under its hand brake.
    void unseat();

private:
    glm::vec3 freeExit(const Car& car) const;

    World* world_;
    Ref<Car> car_;
    Ref<GameObject> player_;
};

}  // namespace quarn::vehicle
