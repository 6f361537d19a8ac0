#pragma once
// A car's door: a trigger volume tagged "HandleTrigger" beside the car. While the player stands in
// it on foot the drive button is offered on every step, and withdrawn when the player walks off;
// once the player has chosen to drive, the player is put into this car and the button goes. When
// the player chooses to get out again, the player steps out at the car's door.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace quarn::vehicle {

class Car;

class VehicleEntry : public Component {
public:
    Ref<Car> car;  // the car this door belongs to; none: the one on a parent

    bool playerInside() const { return playerInside_; }

    void awake() override;
    void fixedUpdate() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

private:
    void withdrawOffer();
    bool isPlayer(const Collider& other) const;

    bool playerInside_ = false;
};

}  // namespace quarn::vehicle
