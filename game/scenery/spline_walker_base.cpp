/*
 * Drives an object along a spline in one chosen phase of the frame. On start the place is reset,
 * then a routine waits for the path to be ready and puts the object at its beginning. Each phase
 * callback goes through doUpdate, which asks the derived walker's advance for the new position and
 * relative place, applies them and stores the direction for the next step.
 */
#include "game/scenery/spline_walker_base.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/reflection.h"

#include <cmath>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectEnum<UpdateIn>("UpdateIn", {{"Update", UpdateIn::Update}, {"LateUpdate", UpdateIn::LateUpdate},
                                       {"FixedUpdate", UpdateIn::FixedUpdate}});
    // The fields both walkers share; each walker inherits them.
    reflectComponent<SplineWalkerBase>("SplineWalkerBase")
        .field("Spline", &SplineWalkerBase::Spline)
        .field("Clamping", &SplineWalkerBase::Clamping)
        .field("SetOrientation", &SplineWalkerBase::SetOrientation)
        .field("FastInterpolation", &SplineWalkerBase::FastInterpolation)
        .field("Speed", &SplineWalkerBase::Speed)
        .field("Forward", &SplineWalkerBase::Forward)
        .field("UpdateIn", &SplineWalkerBase::UpdateIn);
    return true;
}();
}  // namespace

void SplineWalkerBase::start() {
    resetPlace();
    // Direction lives in Forward alone: a Speed of -3 becomes 3 and does not turn the walker
    // round.
    Speed = std::abs(Speed);
    if (Spline) startRoutine(waitForPath());
}

Routine SplineWalkerBase::waitForPath() {
    while (Spline && !Spline->isInitialized()) co_await nextFrame();
    // The path can vanish during the wait, which also ends the loop, so it is checked again.
    if (Spline) InitPosAndRot();
}

void SplineWalkerBase::InitPosAndRot() {
    spline::Spline* path = Spline.get();
    if (!path) return;
    // Called only after the path check, because a derived initialTF may use Spline directly.
    const float tf = initialTF();
    const glm::vec3 position = path->positionAt(tf);
    if (transform().position() != position) transform().setPosition(position);
    if (!SetOrientation) return;
    const glm::quat rotation = path->orientationAt(tf, spline::Evaluation::Fast);
    if (transform().rotation() != rotation) transform().setRotation(rotation);
}

void SplineWalkerBase::update() { doUpdate(game::UpdateIn::Update); }
void SplineWalkerBase::lateUpdate() { doUpdate(game::UpdateIn::LateUpdate); }
void SplineWalkerBase::fixedUpdate() { doUpdate(game::UpdateIn::FixedUpdate); }

void SplineWalkerBase::doUpdate(game::UpdateIn phase) {
    spline::Spline* path = Spline.get();
    // All three callbacks arrive here, and the two that don't match the chosen phase stop, so the
    // object isn't moved several times a frame.
    if (phase != UpdateIn || !path || !path->isInitialized()) return;
    int direction = Dir();
    const auto [position, tf] = advance(Speed * time().deltaTime, direction);
    transform().setPosition(position);
    if (SetOrientation) transform().setRotation(path->orientationAt(tf, spline::Evaluation::Fast));
    // The direction was passed by reference, so a turn made by advance is kept in Forward for the
    // next step.
    setDir(direction);
}

}  // namespace quarn::game
