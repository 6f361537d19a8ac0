/*
 * Resolves a capsule move in a fixed order: push out of overlaps, walk horizontally, try a step up
 * if the walk was cut short, apply the vertical part, then look for ground. Positions are passed
 * as the feet point, and the sphere centres are derived from it. Sweeps stop a skin's width short
 * of what they meet, and the probes and the fit test allow for that gap. Nothing is remembered
 * between moves, so the caller must carry the feet and the grounded flag into the next one.
 */
#include "kits/shooter/player/character_motor.h"

#include <algorithm>
#include <cmath>

namespace quarn::shooter {

namespace {
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

bool CharacterMotor::walkable(glm::vec3 normal) const {
    // At a limit of 45 degrees the normal's y must reach about 0.7070; the small slack lets a
    // slope exactly at the limit pass despite rounding.
    return normal.y >= std::cos(glm::radians(s_.slopeLimit)) - 1e-4f;
}

CharacterMotor::Sweep CharacterMotor::cast(glm::vec3 feet, glm::vec3 motion) const {
    const float length = glm::length(motion);
    if (length < kTiny) return {feet};
    // The cast reaches one skin beyond the motion, so a surface just past the end still shortens
    // the move and keeps its gap. With a skin of 0.02, a 1 m move that meets a wall at 0.52 m
    // stops at 0.50.
    const auto hit = physics_.capsuleCast(bottomCentre(feet), topCentre(feet, s_.height), s_.radius, motion,
                                          length + s_.skin, s_.solid, QueryTriggerInteraction::Ignore);
    if (!hit) return {feet + motion};
    const float travel = std::max(0.0f, hit->distance - s_.skin);
    return {feet + motion / length * std::min(travel, length), true, hit->normal};
}

glm::vec3 CharacterMotor::slide(glm::vec3 feet, glm::vec3 motion, bool wallsForSteep, MotorResult& result) const {
    glm::vec3 remaining = motion;
    const glm::vec3 intended = motion;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
        const Sweep s = cast(feet, remaining);
        remaining -= s.feet - feet;
        feet = s.feet;
        if (!s.hit) break;
        glm::vec3 n = s.normal;
        // True for surfaces whose normal lies within 60 degrees of straight down.
        if (n.y < -0.5f) result.hitCeiling = true;
        // Flattening the normal stops a walk from being deflected up a slope that is too steep to
        // stand on.
        if (wallsForSteep && !walkable(n) && glm::length(flat(n)) > kTiny) n = glm::normalize(flat(n));
        // Removes only the part that runs into the surface: (1, 0, 1) left against a wall with
        // normal (-1, 0, 0) becomes (0, 0, 1).
        remaining -= n * glm::dot(remaining, n);
        // Never slide back against the way we meant to go (corners).
        if (glm::dot(remaining, intended) < 0) break;
    }
    return feet;
}

bool CharacterMotor::probeGround(glm::vec3 feet, float distance, glm::vec3& groundFeet, glm::vec3& normal,
                                 glm::vec3* contact) const {
    const auto hit = physics_.capsuleCast(bottomCentre(feet), topCentre(feet, s_.height), s_.radius, {0, -1, 0},
                                          distance + s_.skin, s_.solid, QueryTriggerInteraction::Ignore);
    if (!hit) return false;
    // Clamped at zero, so a probe can lower the feet but never raise them.
    groundFeet = feet - glm::vec3(0, std::max(0.0f, hit->distance - s_.skin), 0);
    normal = surfaceNormal(*hit, groundFeet);
    if (contact) *contact = hit->point;
    return true;
}

// A capsule resting on the rim of a step touches it with a slanted normal; the face under the rim
// is what the feet stand on.
glm::vec3 CharacterMotor::surfaceNormal(const RaycastHit& hit, glm::vec3 feet) const {
    if (walkable(hit.normal)) return hit.normal;
    glm::vec3 outward = flat(hit.point - bottomCentre(feet));
    if (glm::length(outward) < kTiny) return hit.normal;
    outward = glm::normalize(outward);
    // Looks just past the rim: the ray starts 2 cm outward and 5 cm above the contact, and ends 5
    // cm below it.
    const auto under = physics_.raycast(hit.point + outward * 0.02f + glm::vec3(0, 0.05f, 0), {0, -1, 0}, 0.1f,
                                        s_.solid, QueryTriggerInteraction::Ignore);
    return under && walkable(under->normal) ? under->normal : hit.normal;
}

bool CharacterMotor::stepUp(glm::vec3 feet, glm::vec3 horizontal, glm::vec3& out) const {
    // Up, forward, then down again. A low ceiling may shorten the rise, so the probe down uses the
    // height really gained.
    const Sweep up = cast(feet, {0, s_.stepHeight, 0});
    const float raised = up.feet.y - feet.y;
    if (raised < kTiny) return false;
    const Sweep forward = cast(up.feet, horizontal);
    if (glm::length(flat(forward.feet - up.feet)) < kTiny) return false;
    glm::vec3 landed, normal, contact;
    if (!probeGround(forward.feet, raised + s_.skin, landed, normal, &contact) || !walkable(normal)) return false;
    // Hanging on a higher rim by the round of the capsule is not standing on a step.
    if (landed.y <= feet.y + kTiny || contact.y > feet.y - s_.skin + s_.stepHeight + 0.01f) return false;
    out = landed;
    return true;
}

glm::vec3 CharacterMotor::depenetrate(glm::vec3 feet) const {
    // Leaving one collider can push the capsule into another, so it tries up to three times.
    for (int i = 0; i < 3; ++i) {
        const auto inside = physics_.capsulePenetrations(bottomCentre(feet), topCentre(feet, s_.height), s_.radius, s_.solid);
        if (inside.empty()) break;
        glm::vec3 push{0};
        for (const Penetration& p : inside) push += p.direction * (p.depth + s_.skin * 0.5f);
        feet += push;
    }
    return feet;
}

bool CharacterMotor::fits(glm::vec3 feet, float height) const {
    // The radius is reduced by the skin so that surfaces merely touched, such as the floor
    // underfoot, do not count as obstacles.
    return physics_.capsulePenetrations(bottomCentre(feet), topCentre(feet, height), s_.radius - s_.skin, s_.solid).empty();
}

MotorResult CharacterMotor::move(glm::vec3 feet, glm::vec3 displacement, bool wasGrounded, bool snap) const {
    MotorResult result;
    feet = depenetrate(feet);
    glm::vec3 horizontal = flat(displacement);
    const float vertical = displacement.y;

    // Walking: along the ground's slope, so hills neither slow the walk nor launch it.
    glm::vec3 ground, groundNormal{0, 1, 0};
    const bool onGround = wasGrounded && probeGround(feet, 0.05f, ground, groundNormal) && walkable(groundNormal);
    if (glm::length(horizontal) > kTiny) {
        glm::vec3 along = horizontal;
        if (onGround) {
            along = horizontal - groundNormal * glm::dot(horizontal, groundNormal);
            // Projection shortens the vector, so it is scaled back: a 0.1 m walk on a 30 degree
            // slope still covers 0.1 m along the surface.
            if (glm::length(along) > kTiny) along = glm::normalize(along) * glm::length(horizontal);
        }
        const glm::vec3 slid = slide(feet, along, true, result);
        const float wanted = glm::length(horizontal), got = glm::length(flat(slid - feet));
        glm::vec3 stepped;
        // A step is tried when the slide covered under nine tenths of the wanted ground, and taken
        // only if it gets farther than the slide did.
        if (onGround && got < wanted * 0.9f && stepUp(feet, horizontal, stepped) &&
            glm::length(flat(stepped - feet)) > got + kTiny) {
            feet = stepped;
            result.steppedUp = true;
        } else {
            feet = slid;
        }
    }

    // Falling or jumping; steep ground slides the capsule down its face.
    if (std::abs(vertical) > kTiny) feet = slide(feet, {0, vertical, 0}, false, result);

    glm::vec3 normal;
    const bool rising = vertical > kTiny;
    // A rising capsule is not probed, or a jump's first move would be pulled back to the floor.
    // Snapping extends the reach from 5 cm to a full step height.
    if (!rising && probeGround(feet, (snap && wasGrounded) ? s_.stepHeight : 0.05f, ground, normal) && walkable(normal)) {
        feet = ground;
        result.grounded = true;
        result.groundNormal = normal;
    }
    result.feet = feet;
    return result;
}

}  // namespace quarn::shooter
