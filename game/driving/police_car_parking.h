#pragma once
// Puts the fight's police car where the current campaign level wants it: at the level's "Police Car
// Spot", held still until the level's ground is there to stand on. It sits on an empty holder and
// switches the car (its first child, waiting switched off) on only then: a level without a spot,
// and a battle-royale match, never has the car in its world at all.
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
    GameObject* car() const;

    Ref<Transform> spot_;
    bool released_ = false;
};

}  // namespace quarn::game
