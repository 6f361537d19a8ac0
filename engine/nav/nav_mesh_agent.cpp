/*
 * Keeps game objects and their DetourCrowd agents in step. The component holds the wishes
 * (destination, stopped, speeds and sizes), and Runtime turns them into crowd calls through
 * crowdIndex_, which is -1 while the agent has no slot. Each frame update hands changed settings
 * and hand-made moves to the crowd, steps it, then writes positions and headings back. Since the
 * wishes stay on the component, place can send the destination again whenever the agent gets a new
 * slot.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/nav/nav_runtime.h"
#include "engine/scene/reflection.h"

#include <glm/gtc/quaternion.hpp>

namespace quarn {

using nav_detail::Runtime;

namespace nav_detail {

namespace {

glm::vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

dtCrowdAgentParams Runtime::paramsFor(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = a.radius * 12;
    p.pathOptimizationRange = a.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2;
    return p;
}

void Runtime::place(NavMeshAgent& a) {
    a.runtime_ = this;
    if (!crowd || a.crowdIndex_ >= 0) return;
    const glm::vec3 at = a.transform().position();
    const auto spot = nearest(at, kReach);
    if (!spot) {
        world.log().warning("navigation agent '{}' is not near the navigation mesh", a.gameObject().name);
        return;
    }
    const dtCrowdAgentParams params = paramsFor(a);
    a.crowdIndex_ = crowd->addAgent(&spot->point.x, &params);
    if (a.crowdIndex_ < 0) {
        world.log().warning("navigation agent '{}' left out: the crowd is full", a.gameObject().name);
        return;
    }
    // The object's own position, not the mesh point: update compares against it, and an object
    // half a unit above the mesh must not pass for one moved by hand.
    a.placedAt_ = at;
    if (a.hasDestination_ && !a.stopped_) requestTarget(a);
}

void Runtime::unplace(NavMeshAgent& a) {
    if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
}

const dtCrowdAgent* Runtime::crowdAgent(const NavMeshAgent& a) const {
    if (!crowd || a.crowdIndex_ < 0) return nullptr;
    const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
    return ag && ag->active ? ag : nullptr;
}

// The destination is looked up afresh for each request, because a polygon reference holds only for
// the mesh it came from.
bool Runtime::requestTarget(NavMeshAgent& a) {
    if (!crowdAgent(a)) return false;
    const auto spot = nearest(a.destination_, kReach);
    if (!spot) return false;
    return crowd->requestMoveTarget(a.crowdIndex_, spot->polygon, &spot->point.x);
}

float Runtime::remaining(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = crowdAgent(a);
    if (!ag || !a.hasDestination_) return 0;
    const glm::vec3 target = vec(ag->targetPos);
    // Until the crowd has a valid path with corners, the straight distance stands in: to the
    // target on the mesh if valid, else to the destination as given.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return glm::distance(vec(ag->npos), ag->targetState == DT_CROWDAGENT_TARGET_VALID ? target : a.destination_);
    // The crowd knows the next few corners; past the last of them the rest is taken as straight.
    float total = 0;
    // From (0,0,0) with corners (3,0,0) and (3,0,4) the sum is 3 + 4 = 7; if the last is not the
    // end and the target is (3,0,10), 6 more make 13.
    glm::vec3 from = vec(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 corner = vec(&ag->cornerVerts[i * 3]);
        total += glm::distance(from, corner);
        from = corner;
    }
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) total += glm::distance(from, target);
    return total;
}

bool Runtime::syncParams(NavMeshAgent& a) {
    const dtCrowdAgent* ag = crowdAgent(a);
    if (!ag) return false;
    const dtCrowdAgentParams& p = ag->params;
    if (p.maxSpeed != a.speed || p.maxAcceleration != a.acceleration || p.radius != a.radius || p.height != a.height) {
        const dtCrowdAgentParams params = paramsFor(a);
        crowd->updateAgentParameters(a.crowdIndex_, &params);
    }
    return true;
}

// The object goes where the crowd put the agent and turns towards where it walks.
void Runtime::follow(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = crowdAgent(a);
    if (!ag) return;
    Transform& t = a.transform();
    const glm::vec3 at = vec(ag->npos);
    t.setPosition(at);
    a.placedAt_ = t.position();
    const glm::vec2 flat(ag->vel[0], ag->vel[2]);
    if (a.updateRotation && glm::dot(flat, flat) > 0.01f) {
        const glm::quat facing = glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0, 1, 0));
        const glm::quat now = t.rotation();
        const float angle = glm::degrees(glm::angle(glm::inverse(now) * facing));
        const float turn = a.angularSpeed * dt;
        // At 120 degrees a second and dt 0.05 the turn is 6 degrees, so with 90 to go the slerp
        // fraction is 6 / 90. An angle of 0 never reaches the division.
        t.setRotation(angle <= turn || angle <= 0 ? facing : glm::slerp(now, facing, turn / angle));
    }
    // Only the crowd's target is dropped: hasDestination_ stays set, so hasPath() still holds
    // after arrival.
    if (a.hasDestination_ && a.stoppingDistance > 0 && remaining(a) <= a.stoppingDistance) crowd->resetMoveTarget(a.crowdIndex_);
}

void Runtime::update(float dt) {
    if (!crowd || dt <= 0 || agents.empty()) return;
    // Settings and moves go in before the crowd steps, so they count this frame. A warp that finds
    // no mesh leaves the agent in its slot, and follow then brings the object back to it.
    for (NavMeshAgent* a : agents) {
        if (!syncParams(*a)) continue;
        // Moved by hand since the last frame: the agent is put where its object now is.
        if (glm::distance(a->transform().position(), a->placedAt_) > 1e-3f) a->warp(a->transform().position());
    }
    crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents) follow(*a, dt);
}

}  // namespace nav_detail

// A copy walks on its own: it keeps the settings and finds its place when it becomes active.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), speed(other.speed), acceleration(other.acceleration), angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance), radius(other.radius), height(other.height),
      updateRotation(other.updateRotation) {}

void NavMeshAgent::onEnable() {
    if (auto* nav = world().service<NavMesh>()) nav->add(*this);
}

void NavMeshAgent::onDisable() {
    if (auto* nav = world().service<NavMesh>()) nav->remove(*this);
}

// Without a crowd there is nothing to check against, so the target is taken as it is; place looks
// for it on the mesh once the agent gets a slot.
bool NavMeshAgent::canHeadFor(glm::vec3 target) const {
    return !runtime_ || !runtime_->crowd || runtime_->nearest(target, nav_detail::kReach);
}

bool NavMeshAgent::setDestination(glm::vec3 target) {
    if (!canHeadFor(target)) return false;
    destination_ = target;
    hasDestination_ = true;
    if (runtime_ && !stopped_) runtime_->requestTarget(*this);
    return true;
}

float NavMeshAgent::remainingDistance() const { return runtime_ ? runtime_->remaining(*this) : 0.0f; }

void NavMeshAgent::setStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    if (!runtime_ || !runtime_->crowdAgent(*this)) return;
    if (stopped) {
        // A zero velocity replaces the move target, so the agent brakes but keeps its slot in the
        // crowd; resuming therefore has to request the destination again.
        const float still[3] = {0, 0, 0};
        runtime_->crowd->requestMoveVelocity(crowdIndex_, still);
    } else if (hasDestination_) {
        runtime_->requestTarget(*this);
    }
}

void NavMeshAgent::resetPath() {
    hasDestination_ = false;
    if (runtime_ && runtime_->crowdAgent(*this)) runtime_->crowd->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = runtime_ ? runtime_->crowdAgent(*this) : nullptr;
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

glm::vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = runtime_ ? runtime_->crowdAgent(*this) : nullptr;
    return ag ? nav_detail::vec(ag->vel) : glm::vec3(0);
}

// The mesh is checked first, so a warp to a spot away from it moves nothing. The transform is set
// between unplace and place because place reads the position from it.
bool NavMeshAgent::warp(glm::vec3 position) {
    if (!runtime_ || !runtime_->crowd || !runtime_->nearest(position, nav_detail::kReach)) return false;
    runtime_->unplace(*this);
    transform().setPosition(position);
    runtime_->place(*this);
    if (const dtCrowdAgent* ag = runtime_->crowdAgent(*this)) transform().setPosition(nav_detail::vec(ag->npos));
    // place recorded the requested point, but the object now stands on the mesh; update would take
    // the difference for a move by hand.
    placedAt_ = transform().position();
    return crowdIndex_ >= 0;
}

namespace {
// The lambda runs during static initialisation. Only the settings are named here, not the
// destination or the stopped state.
const bool registered = [] {
    reflectComponent<NavMeshAgent>("NavMeshAgent")
        .field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("updateRotation", &NavMeshAgent::updateRotation);
    return true;
}();
}  // namespace

}  // namespace quarn
