/*
 * Flies a plane along way-points as a small state machine stepped by physics, and only while
 * isStart is set. The plain flight goes from Idle through Target to Jump; a runway start goes
 * through RunWay and Up, and SwitchControl then joins it to Target behind a screen fade. The steps
 * share endPos_, the point flown to, lookRotation_, the heading turned to, and distance_, which
 * advance measures before it moves the plane. A step therefore judges arrival by where the plane
 * stood before that move.
 */
#include "game/dropin/airplane_controller.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/fx/line_renderer.h"
#include "engine/scene/reflection.h"
#include "game/dropin/screen_fader.h"

namespace quarn::game::Verrine::SkyDiver {

namespace {

// Hold at full cover while the plane is put on its cruise after the climb.
constexpr float kClimbFadeHold = 0.1f;

const bool registered = [] {
    reflectEnum<AirplaneController::States>("AirplaneStates", {{"Idle", AirplaneController::States::Idle},
                                                              {"RunWay", AirplaneController::States::RunWay},
                                                              {"Up", AirplaneController::States::Up},
                                                              {"Fly", AirplaneController::States::Fly},
                                                              {"Target", AirplaneController::States::Target},
                                                              {"Jump", AirplaneController::States::Jump}});
    reflectRecord<Wings>("Wings")
        .field("name", &Wings::name)
        .field("wingTransform", &Wings::wingTransform)
        .field("rotation", &Wings::rotation);
    reflectComponent<AirplaneController>("AirplaneController")
        .field("isStart", &AirplaneController::isStart)
        .field("isJumped", &AirplaneController::isJumped)
        .field("currentState", &AirplaneController::currentState)
        .field("speed", &AirplaneController::speed)
        .field("flyingHeight", &AirplaneController::flyingHeight)
        .field("cameraPoint", &AirplaneController::cameraPoint)
        .field("targetPoint", &AirplaneController::targetPoint)
        .field("startPoint", &AirplaneController::startPoint)
        .field("runwayEndPoint", &AirplaneController::runwayEndPoint)
        .field("climbPoint", &AirplaneController::climbPoint)
        .field("cruisePoint", &AirplaneController::cruisePoint)
        .field("wings", &AirplaneController::wings)
        .field("hasWings", &AirplaneController::hasWings)
        .field("lineRenderer", &AirplaneController::lineRenderer)
        .method("Fly", &AirplaneController::Fly)
        .method("Jump", &AirplaneController::Jump);
    return true;
}();

// Depth-first search that returns the first match and does not test the starting transform itself.
// With no match the wing stays without a transform, and spinWings skips it.
Transform* findDescendant(Transform& from, std::string_view name) {
    for (Transform* child : from.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// The diver aboard is the plane's own child; only a plane without one takes the scene's diver. The
// scene's diver alone would be the one of the scene going away when a match is replayed, since this
// plane wakes before its own diver does.
void AirplaneController::awake() {
    SkyDiver* diver = gameObject().getComponentInChildren<SkyDiver>(true);
    if (!diver) diver = SkyDiver::Instance(world());
    if (diver) diver->airplaneControls = this;
}

// Parts built by the plane's model at its creation are found by name.
void AirplaneController::start() {
    for (Wings& wing : wings)
        if (!wing.wingTransform) wing.wingTransform = findDescendant(transform(), wing.name);
}

void AirplaneController::Fly() { isStart = true; }

// The state is left alone, so the plane flies on to the drop point; isJumped only stops stepTarget
// from pressing the diver's jump button.
void AirplaneController::Jump() {
    isJumped = true;
    ShowLine(false);
}

void AirplaneController::fixedUpdate() {
    const float dt = world().time().deltaTime;
    if (hasWings) spinWings(dt);
    if (!isStart) return;
    switch (currentState) {
        case States::Idle: stepIdle(); break;
        case States::Target: stepTarget(dt); break;
        case States::RunWay: stepRunWay(dt); break;
        case States::Up: stepUp(dt); break;
        case States::Fly: stepFly(dt); break;
        case States::Jump: break;
    }
}

void AirplaneController::spinWings(float dt) {
    // The rotation is scaled by the step: 720 degrees per second at a step of 0.02 s turns the
    // part 14.4 degrees.
    for (const Wings& wing : wings)
        if (Transform* part = wing.wingTransform.get()) part->rotate(wing.rotation * dt);
}

void AirplaneController::stepIdle() {
    if (!startPoint || !targetPoint) {
        world().log().error("plane {}: a flight needs its start and target points", gameObject().name);
        // Clearing the flag stops the steps, so the error is logged once for each start and not on
        // every physics step.
        isStart = false;
        return;
    }
    ShowLine(true);
    isJumped = false;
    transform().setPosition(startPoint->position());
    // This heading is in world space and goes to setRotation, whereas aimAt works in the parent's
    // space for setLocalRotation.
    lookRotation_ = math::lookRotation(glm::normalize(targetPoint->position() - transform().position()));
    transform().setRotation(lookRotation_);
    world().log().debug("map icon");
    if (SkyDiver* diver = SkyDiver::Instance(world()))
        if (Transform* point = cameraPoint.get()) diver->ChangeCamerPosition(*point);
    currentState = States::Target;
}

void AirplaneController::stepTarget(float dt) {
    // Set before advance, which moves toward endPos_; working it out anew each step also follows a
    // target that moves.
    endPos_ = localOf(targetPoint);
    advance(endPos_, dt, false);
    // Arrival is tested before the forced jump, so the push happens between 10 and 1 units from
    // the target. At speed 6 that stretch lasts about 1.5 s.
    if (distance_ <= kArrival) {
        isStart = false;
        ShowLine(false);
        currentState = States::Jump;
        gameObject().setActive(false);
        return;
    }
    // The request is repeated on each step until isJumped is set.
    if (distance_ < kAutomaticJumpDistance && !isJumped)
        if (SkyDiver* diver = SkyDiver::Instance(world())) diver->JumpButton();
}

void AirplaneController::stepRunWay(float dt) {
    endPos_ = localOf(runwayEndPoint);
    advance(endPos_, dt, false);
    if (distance_ > kArrival) return;
    // stepUp does not set endPos_ itself, so the climb's destination and heading must be in place
    // before the state changes.
    endPos_ = localOf(climbPoint);
    aimAt(endPos_);
    currentState = States::Up;
}

void AirplaneController::stepUp(float dt) {
    advance(localOf(climbPoint), dt, true);
    // Here flyingHeight is a distance left to the climb point: with 10, the fade starts once 10
    // units or fewer remain. isDone_ keeps later steps from starting it again while the plane goes
    // on climbing.
    if (distance_ > flyingHeight || isDone_) return;
    isDone_ = true;
    // Subscribed before the fade begins, so its switch cannot be missed.
    climbSwitch_ = ScreenFader::Switch.subscribe(*this, [this] { SwitchControl(); });
    if (ScreenFader* fader = ScreenFader::Instance(world())) fader->Fade(kClimbFadeHold);
}

// Behind the fade that ends the climb: the plane is put on its cruise to the drop point.
void AirplaneController::SwitchControl() {
    // Ends the subscription so that a later fade does not put the plane on its cruise a second
    // time.
    ScreenFader::Switch.unsubscribe(climbSwitch_);
    endPos_ = localOf(targetPoint);
    glm::vec3 at = transform().localPosition();
    // Taking the target's local height makes the rest of the flight level in the parent's space.
    at.y = endPos_.y;
    transform().setLocalPosition(at);
    aimAt(endPos_);
    transform().setLocalRotation(lookRotation_);
    currentState = States::Target;
}

void AirplaneController::stepFly(float dt) {
    advance(localOf(cruisePoint), dt, true);
    if (distance_ > kArrival) return;
    endPos_ = localOf(targetPoint);
    if (ScreenFader* fader = ScreenFader::Instance(world())) fader->Fade(0);
    aimAt(endPos_);
    currentState = States::Target;
}

void AirplaneController::advance(glm::vec3 waypoint, float dt, bool turning) {
    const glm::vec3 here = transform().localPosition();
    distance_ = glm::distance(here, waypoint);
    // The step is a fraction of the remaining distance, which keeps the speed steady when waypoint
    // and endPos_ agree: speed 6, a step of 0.02 s and 60 units left give 0.002, or 0.12 units
    // moved. At zero distance the fraction is 1, which avoids a division by zero.
    tempTime_ = distance_ > 0 ? dt * speed / distance_ : 1;
    transform().setLocalPosition(math::lerp(here, endPos_, tempTime_));
    if (turning) transform().setLocalRotation(math::slerp(transform().localRotation(), lookRotation_, tempTime_));
}

void AirplaneController::aimAt(glm::vec3 localPoint) {
    const glm::vec3 toward = localPoint - transform().localPosition();
    // A point almost at the plane gives no usable direction, so the previous heading is kept.
    if (glm::length(toward) > math::kEpsilon) lookRotation_ = math::lookRotation(glm::normalize(toward));
}

// A way-point's place in the plane's parent space, wherever the point itself hangs.
glm::vec3 AirplaneController::localOf(const Ref<Transform>& point) const {
    // An empty reference counts as the world's origin.
    const glm::vec3 world = point ? point->position() : glm::vec3(0);
    const Transform* parent = transform().parent();
    return parent ? parent->inverseTransformPoint(world) : world;
}

void AirplaneController::ShowLine(bool show) {
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    Transform& holder = line->transform();
    // placeMarker writes points 0 and 1, so both must exist first.
    if (line->points.size() < 2) line->points.resize(2);
    if (show) {
        placeMarker(holder.childCount() > 0 ? &holder.child(0) : nullptr, startPoint.get(), 0);
        placeMarker(holder.childCount() > 1 ? &holder.child(1) : nullptr, targetPoint.get(), 1);
    }
    line->gameObject().setActive(show);
}

// A marker keeps its own height: the track is drawn over the ground, not at the plane's altitude.
void AirplaneController::placeMarker(Transform* marker, const Transform* over, int linePoint) {
    if (!marker || !over) return;
    const glm::vec3 above = over->position();
    marker->setPosition({above.x, marker->position().y, above.z});
    // Read after the move, so a start at (10, 300, 40) with its marker at height 2 puts the line's
    // end at (10, 2, 40).
    lineRenderer->points[linePoint] = marker->position();
}

}  // namespace quarn::game::Verrine::SkyDiver
