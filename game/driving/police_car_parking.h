#pragma once
// Puts the fight's police car where the current campaign level wants it: at the level's "Police Car
// Spot", held still until the level's ground is there to stand on. A level without a spot, and a
// battle-royale match, has no police car.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>

namespace quarn::game {

class PoliceCarParking : public Component {
public:
    std::string spotName = "Police Car Spot";
    float heightAboveSpot = 0.6f;  // the car's object is its centre of mass, this high over its wheels' ground

    void start() override;
    void fixedUpdate() override;

private:
    Ref<Transform> spot_;
    bool released_ = false;
};

}  // namespace quarn::game
