/*
 * Carries an object along a spline in physics steps, keeping its place as a world distance and
 * converting that to the spline's relative position and back around each move. Nothing happens
 * until the path has initialised; the first step after that only places the object, and later ones
 * advance it.
 */
#include "kits/spline/spline_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/reflection.h"

#include <cmath>

namespace quarn::spline {

namespace {
const bool registered = [] {
    reflectComponent<SplineController>("SplineController")
        .field("spline", &SplineController::spline)
        .field("speed", &SplineController::speed)
        .field("initialDistance", &SplineController::initialDistance)
        .field("clamping", &SplineController::clamping)
        .field("orientToPath", &SplineController::orientToPath)
        .field("forward", &SplineController::forward);
    return true;
}();
}  // namespace

void SplineController::start() { distance_ = initialDistance; }

void SplineController::place() {
    Spline* path = spline.get();
    float tf = path->distanceToTF(distance_);
    transform().setPosition(path->positionAt(tf));
    if (orientToPath) transform().setRotation(path->orientationAt(tf));
    placed_ = true;
}

// Vehicles move in physics steps so their colliders meet trigger volumes step by step.
void SplineController::fixedUpdate() {
    Spline* path = spline.get();
    if (!path || !path->isInitialized()) return;
    if (!placed_) return place();
    int direction = forward ? 1 : -1;
    float tf = path->distanceToTF(distance_);
    // The sign of speed is dropped, since direction alone decides the way: 5 or -5 over a 0.02 s
    // step both cover 0.1 units.
    transform().setPosition(path->moveByDistance(tf, direction, std::abs(speed) * time().fixedDeltaTime, clamping));
    if (orientToPath) {
        const glm::quat along = path->orientationAt(tf);
        // Multiplying on the right makes the half turn about the path's own up axis, so the object
        // faces backwards without tipping over.
        transform().setRotation(direction > 0 ? along : along * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    }
    // Keeps a ping-pong turn for the next step.
    forward = direction > 0;
    distance_ = path->tfToDistance(tf);
}

}  // namespace quarn::spline
