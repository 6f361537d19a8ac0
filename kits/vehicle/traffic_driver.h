#pragma once
// A traffic car's driver: keeps its car on a road loop at a cruising speed by writing the car's
// command record, as any driver does, and brakes for what stands or drives ahead of it (the player,
// on foot or driving, and the other traffic).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <glm/glm.hpp>

namespace quarn::spline {
class Spline;
}
namespace quarn::shooter {
class FighterCommand;
}

namespace quarn::vehicle {

class Car;

class TrafficDriver : public Component {
public:
    Ref<spline::Spline> road;
    float cruiseKmh = 36;
    float lookAhead = 9;       // metres along the road to the point steered at
    float fullLock = 28;       // degrees off the road's line that put the wheel at full lock
    float gapMetres = 14;      // distance kept to what is ahead
    float distance = 0;        // where on the road the car is, in metres from its start
    Ref<Transform> player;     // given at start by the world's traffic

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    float blockedAhead() const;  // metres to the nearest thing ahead in the lane; large when clear

private:
    void followRoad(Car& car, shooter::FighterCommand& command);
    bool inLaneAhead(glm::vec3 at, float& metres) const;
};

}  // namespace quarn::vehicle
