/*
 * Supplies scalar, vector and quaternion helpers that keep no state of their own; angles are in
 * degrees outside the trigonometric calls. The scalar angle helpers take the shortest signed turn
 * from deltaAngle, which rests on repeat, and then step, blend or damp along it. Both smoothDamp
 * overloads carry their motion in the caller's velocity, so each damped value needs its own
 * variable, handed back on the next call.
 */
#include "engine/core/math.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace quarn::math {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the last step land exactly, without overshoot.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    glm::vec3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters when maxDistance is negative, where the first test fails and the
    // division would be by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

// Rounding down wraps negative input upwards: t = -1 with length 3 gives 2. The clamp catches
// results that rounding pushes just outside the range.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float pingPong(float t, float length) {
    // Folds a cycle of twice the length: with length 3, t = 4 stays 4 and the result is 3 - |4 -
    // 3| = 2, on the way back.
    t = repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
    // -20. The result is thus the shorter way round, with a half turn given as +180.
    float delta = repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: from 350 towards 10 with a step of 15 it is 365.
    return moveTowards(current, current + delta, maxDelta);
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

bool approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000, and the fixed floor
    // keeps it usable near zero.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8.0f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for any x from 0 up, so a long time step
    // settles instead of blowing up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Kept because target is moved closer below when the gap exceeds maxChange: with maxSpeed 10
    // and smoothTime 0.5, the spring sees a gap of at most 5.
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((goal - current > 0.0f) == (output > goal)) {  // overshot: land on the goal
        output = goal;
        velocity = deltaTime > 0.0f ? (output - goal) / deltaTime : 0.0f;
    }
    return output;
}

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float maxSpeed,
                     float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 goal = target;
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    // Shortens the vector as a whole, so the speed limit keeps its direction; clamping each axis
    // would bend the path.
    if (length > maxChange) change = change / length * maxChange;
    target = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the goal as seen from current.
    if (glm::dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = deltaTime > 0.0f ? (output - goal) / deltaTime : glm::vec3(0);
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * clamp01(t); }
glm::quat slerp(glm::quat a, glm::quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float angle(glm::quat a, glm::quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the upper
    // limit keeps acos in its domain.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Turns below roughly 0.16 degrees count as 0, which also makes rotateTowards finish by
    // returning its target.
    return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

float angle(glm::vec3 a, glm::vec3 b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)));
}

float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    float unsignedAngle = angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    float total = angle(from, to);
    if (total == 0.0f) return to;
    // Turns the step into a fraction of the whole: 30 degrees of a 90 degree turn is a third.
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / total)));
}

glm::quat angleAxis(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

glm::quat euler(glm::vec3 d) {
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

namespace {
float wrapDegrees(float radians) {
    float d = std::fmod(glm::degrees(radians), 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Angles a hair below a full turn become 0, so rounding noise around zero does not show up as
    // nearly 360.
    return d >= 359.9995f ? 0.0f : d;
}
}  // namespace

glm::vec3 eulerAngles(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y, z;
    // Near a pitch of 90 degrees either way, y and z turn about the same axis and both atan2
    // arguments here approach zero, so the other branch is needed.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: put the whole turn into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(x), wrapDegrees(y), wrapDegrees(z)};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so a world axis that is not
    // parallel to forward stands in for it.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float perlinNoise(float x, float y) {
    return clamp01(0.5f + 0.5f * stb_perlin_noise3(x, y, 0.0f, 0, 0, 0) * 1.4142f);
}

}  // namespace quarn::math
