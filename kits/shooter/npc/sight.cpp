/*
 * Answers a sight check with the cheap tests first, distance and cone, and only then a ray drawn
 * from the world's shared budget. The ray's hits are walked past the looker's own parts to the
 * first foreign object, which decides between seen and blocked.
 */
#include "kits/shooter/npc/sight.h"

#include "engine/physics/physics_world.h"
#include "kits/shooter/npc/sight_budget.h"

#include <cmath>

namespace quarn::shooter {

namespace {

bool insideCone(const Transform& self, glm::vec3 toTarget, float coneDegrees) {
    const glm::vec3 flat(toTarget.x, 0, toTarget.z);
    const float length = glm::length(flat);
    // A target straight above or below has no heading to compare, so it counts as inside.
    if (length < 1e-4f) return true;
    glm::vec3 forward = self.forward();
    forward.y = 0;
    if (glm::length(forward) < 1e-4f) return true;
    const float cosine = glm::dot(flat / length, glm::normalize(forward));
    // The setting is the whole width: 120 degrees gives a half angle of 60, so the cosine must
    // reach 0.5.
    return cosine >= std::cos(glm::radians(coneDegrees * 0.5f));
}

bool partOf(const Transform& hit, const Transform& target) { return &hit == &target || hit.isChildOf(target); }

}  // namespace

// Relies on the hits being ordered nearest first. The result points into the vector, so it must
// not outlive it.
const RaycastHit* firstHitPast(const std::vector<RaycastHit>& hits, const Transform& self) {
    for (const RaycastHit& hit : hits) {
        GameObject* object = hit.object.get();
        if (object && !partOf(object->transform(), self)) return &hit;
    }
    return nullptr;
}

SightResult look(World& world, const Transform& self, glm::vec3 eye, const Transform& target, glm::vec3 targetPoint,
                 const SightSettings& settings) {
    const glm::vec3 toTarget = targetPoint - eye;
    const float distance = glm::length(toTarget);
    if (distance > settings.range) return SightResult::OutOfView;
    if (distance > settings.senseRange && !insideCone(self, toTarget, settings.coneDegrees))
        return SightResult::OutOfView;
    auto* physics = world.service<PhysicsWorld>();
    if (!physics || distance < 1e-4f) return SightResult::Seen;
    SightBudget& budget = SightBudget::of(world);
    // A refusal is kept apart from Blocked, so callers can tell an unchecked target from a hidden
    // one.
    if (!budget.take(world)) return SightResult::NoRayLeft;
    const glm::vec3 direction = toTarget / distance;
    budget.record({eye, direction, distance, settings.layers});
    const auto hits = physics->raycastAll(eye, direction, distance, settings.layers, QueryTriggerInteraction::Ignore);
    const RaycastHit* first = firstHitPast(hits, self);
    if (!first) return SightResult::Seen;
    return partOf(first->object->transform(), target) ? SightResult::Seen : SightResult::Blocked;
}

}  // namespace quarn::shooter
