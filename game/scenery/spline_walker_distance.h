#pragma once
// Walks its object along a path at a speed in world units, keeping its place as a distance along it.
#include "game/scenery/spline_walker_base.h"

namespace quarn::game {

class SplineWalkerDistance : public SplineWalkerBase {
public:
    float InitialDistance = 0;
    float mDistance = 0;

    float Distance() const { return mDistance; }
    void setDistance(float value) { mDistance = value; }

protected:
    void resetPlace() override { mDistance = InitialDistance; }
    float initialTF() const override { return Spline->distanceToTF(InitialDistance, evaluation()); }
    std::pair<glm::vec3, float> advance(float step, int& direction) override;
};

}  // namespace quarn::game
