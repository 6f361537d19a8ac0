/*
 * Keeps its place in world units along the path and converts it to a relative position and back
 * around each move, because the spline moves by relative position.
 */
#include "game/scenery/spline_walker_distance.h"

#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<SplineWalkerDistance>("SplineWalkerDistance").inherits<SplineWalkerBase>()
        .field("InitialDistance", &SplineWalkerDistance::InitialDistance);
    return true;
}();
}  // namespace

std::pair<glm::vec3, float> SplineWalkerDistance::advance(float step, int& direction) {
    float tf = Spline->distanceToTF(mDistance, evaluation());
    const glm::vec3 position = Spline->moveByDistance(tf, direction, step, Clamping, evaluation());
    // tf now holds the place after the move; without writing it back the walker would start each
    // step from the same distance.
    mDistance = Spline->tfToDistance(tf, evaluation());
    return {position, tf};
}

}  // namespace quarn::game
