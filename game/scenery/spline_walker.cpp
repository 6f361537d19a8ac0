/*
 * Moves a walker whose place is a relative position, by world distance or by path fraction, while
 * the base class handles timing, placing and turning.
 */
#include "game/scenery/spline_walker.h"

#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<SplineWalker>("SplineWalker").inherits<SplineWalkerBase>()
        .field("MoveByWorldUnits", &SplineWalker::MoveByWorldUnits)
        .field("InitialF", &SplineWalker::InitialF);
    return true;
}();
}  // namespace

std::pair<glm::vec3, float> SplineWalker::advance(float step, int& direction) {
    // Both calls update mTF and direction in place. With a step of 0.005 the relative form moves
    // half a percent of the path, the other 0.005 world units.
    const glm::vec3 position = MoveByWorldUnits
                                   ? Spline->moveByDistance(mTF, direction, step, Clamping, evaluation())
                                   : Spline->moveByRelative(mTF, direction, step, Clamping, evaluation());
    return {position, mTF};
}

}  // namespace quarn::game
