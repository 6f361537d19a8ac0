#include "kits/shooter/damage/body_push.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "kits/shooter/layers_and_tags.h"

#include <algorithm>
#include <optional>

namespace quarn::shooter {

namespace {

constexpr float kStaggerPerForce = 0.012f;  // a rifle's push of 20 moves a soldier about a hand's width
constexpr float kLongestStagger = 0.4f;
constexpr double kStaggerTime = 0.15;
constexpr float kChest = 1.0f;              // the wall test runs at chest height, above kerbs and steps
constexpr float kBodyRadius = 0.35f;
constexpr float kThrowPerForce = 0.45f;     // a barrel's push of 15 throws a body at about 7 m/s
constexpr float kFastestThrow = 10;
constexpr float kThrowLift = 0.6f;          // the upward share of a throw, so a body flies and never slides
constexpr float kGravity = 9.81f;
constexpr double kLongestFlight = 3;
constexpr float kGroundProbe = 0.5f;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec3(0);
}

// How far the body can move this way before a wall stops it.
float roomAhead(World& world, glm::vec3 feet, glm::vec3 direction, float wanted) {
    const auto* physics = world.service<PhysicsWorld>();
    if (!physics) return wanted;
    const auto wall = physics->raycast(feet + glm::vec3(0, kChest, 0), direction, wanted + kBodyRadius,
                                       layerBit(layers::World), QueryTriggerInteraction::Ignore);
    return wall ? std::max(0.0f, wall->distance - kBodyRadius) : wanted;
}

// The ground's surface where a falling body's feet would end this step, when they would be in or
// under it. The probe starts above the feet, since a ray that starts inside the ground finds nothing.
std::optional<glm::vec3> groundAbove(World& world, glm::vec3 feet) {
    const auto* physics = world.service<PhysicsWorld>();
    if (!physics) return std::nullopt;
    const auto ground = physics->raycast(feet + glm::vec3(0, kGroundProbe, 0), {0, -1, 0}, kGroundProbe,
                                         layerBit(layers::World), QueryTriggerInteraction::Ignore);
    if (!ground) return std::nullopt;
    return ground->point;
}

}  // namespace

float staggerDistance(float force) { return std::clamp(force * kStaggerPerForce, 0.0f, kLongestStagger); }

glm::vec3 throwVelocity(glm::vec3 away, float force) {
    const float speed = std::min(force * kThrowPerForce, kFastestThrow);
    glm::vec3 out = flat(away);
    if (out == glm::vec3(0)) return {0, speed, 0};  // from right underneath: straight up
    return glm::normalize(out + glm::vec3(0, kThrowLift, 0)) * speed;
}

Routine stagger(Component& character, glm::vec3 direction, float force) {
    const glm::vec3 way = flat(direction);
    const float distance = roomAhead(character.world(), character.transform().position(), way, staggerDistance(force));
    if (way == glm::vec3(0) || distance <= 0) co_return;
    float moved = 0;
    for (double t = 0; t < kStaggerTime;) {
        co_await nextFrame();
        t = std::min(kStaggerTime, t + character.time().deltaTime);
        // Quick at first, easing out: a shove, not a glide.
        const float share = static_cast<float>(t / kStaggerTime);
        const float reached = distance * (1 - (1 - share) * (1 - share));
        character.transform().setPosition(character.transform().position() + way * (reached - moved));
        moved = reached;
    }
}

Routine thrown(Component& character, glm::vec3 velocity) {
    Transform& body = character.transform();
    World& world = character.world();
    for (double flown = 0; flown < kLongestFlight; flown += character.time().deltaTime) {
        co_await nextFrame();
        const float dt = character.time().deltaTime;
        const glm::vec3 from = body.position();
        velocity.y -= kGravity * dt;
        const glm::vec3 across = flat(velocity);
        const float acrossStep = glm::length(glm::vec2(velocity.x, velocity.z)) * dt;
        // A wall stops the flight outwards; the body drops down along it.
        if (acrossStep > 0 && roomAhead(world, from, across, acrossStep) < acrossStep) velocity.x = velocity.z = 0;
        const glm::vec3 next = from + velocity * dt;
        if (velocity.y < 0)
            if (const auto ground = groundAbove(world, next)) {
                body.setPosition(*ground);
                co_return;
            }
        body.setPosition(next);
    }
}

}  // namespace quarn::shooter
