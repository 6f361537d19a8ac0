/*
 * Keeps one ray allowance per world, created on first use and refilled by the first request of a
 * new frame rather than by an end-of-frame call.
 */
#include "kits/shooter/npc/sight_budget.h"

namespace quarn::shooter {

SightBudget& SightBudget::of(World& world) {
    if (auto* existing = world.service<SightBudget>()) return *existing;
    return world.addService<SightBudget>();
}

bool SightBudget::take(World& world) {
    if (frame_ != world.time().frameCount) frame_ = world.time().frameCount, raysThisFrame_ = 0;
    if (raysThisFrame_ >= raysPerFrame) {
        ++raysRefused_;
        return false;
    }
    ++raysThisFrame_;
    ++raysCast_;
    return true;
}

}  // namespace quarn::shooter
