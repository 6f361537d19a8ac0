/*
 * Plans a path over the navigation mesh and hands out its corners one at a time as the walker
 * nears them. A non-empty corner list is what marks the route as active, so a failed plan and a
 * finished walk both empty it. Distances ignore height, and a stall stays flagged until the next
 * plan.
 */
#include "app/autoplay/bot_route.h"

#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"

namespace quarn::app::autoplay {

namespace {

constexpr float kCornerReach = 0.7f;   // metres, on the ground plane
constexpr float kGoalSearch = 6;       // how far from the goal the mesh may be
constexpr float kProgressStep = 0.8f;  // ground to gain ...
constexpr double kProgressTime = 2.5;  // ... within this long, or the walk has stalled

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

bool BotRoute::plan(World& world, glm::vec3 from, glm::vec3 goal, double now) {
    corners_.clear();
    index_ = 0;
    stalled_ = false;
    const NavMesh* mesh = world.service<NavMesh>();
    if (!mesh || !mesh->isBuilt()) return false;
    const auto start = mesh->samplePosition(from, 3);
    const auto end = mesh->samplePosition(goal, kGoalSearch);
    if (!start || !end) return false;
    corners_ = mesh->findPath(*start, *end);
    // A path that stops over a metre short of the end point counts as no path.
    if (corners_.empty() || flatDistance(corners_.back(), *end) > 1.0f) {
        corners_.clear();
        return false;
    }
    goal_ = *end;
    progressFrom_ = from;
    progressSince_ = now;
    return true;
}

std::optional<glm::vec3> BotRoute::next(glm::vec3 at, double now) {
    while (index_ < corners_.size() && flatDistance(at, corners_[index_]) < kCornerReach) ++index_;
    if (index_ >= corners_.size()) {
        corners_.clear();
        return std::nullopt;
    }
    // Progress is ground gained from the last mark in any direction: 0.5 m in 2.6 s is a stall,
    // 0.9 m sets a new mark.
    if (flatDistance(at, progressFrom_) > kProgressStep) {
        progressFrom_ = at;
        progressSince_ = now;
    } else if (now - progressSince_ > kProgressTime) {
        stalled_ = true;
    }
    return corners_[index_];
}

}  // namespace quarn::app::autoplay
