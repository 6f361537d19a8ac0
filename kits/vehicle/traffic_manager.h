#pragma once
// A road loop with traffic on it: at start it puts a few cars, spread evenly along the loop, each
// with a traffic driver of its own.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>
#include <vector>

namespace quarn::spline {
class Spline;
}

namespace quarn::vehicle {

class TrafficManager : public Component {
public:
    Ref<spline::Spline> road;
    std::vector<std::string> cars;  // vehicle prefabs, one car each
    float cruiseKmh = 36;
    float heightAboveRoad = 0.6f;   // a car's object is its centre of mass

    void start() override;
};

}  // namespace quarn::vehicle
