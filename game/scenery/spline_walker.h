#pragma once
// Walks its object along a path, keeping its place as a relative position (0 start, 1 end); the
// speed is in fractions of the path per second unless it moves by world units.
#include "game/scenery/spline_walker_base.h"

namespace quarn::game {

class SplineWalker : public SplineWalkerBase {
public:
    bool MoveByWorldUnits = false;
    float InitialF = 0;
    float mTF = 0;

    float TF() const { return mTF; }
    void setTF(float value) { mTF = value; }

protected:
    void resetPlace() override { mTF = InitialF; }
    float initialTF() const override { return InitialF; }
    std::pair<glm::vec3, float> advance(float step, int& direction) override;
};

}  // namespace quarn::game
