#pragma once
// Game math: smoothing, stepping and interpolation helpers, rotations from angles and directions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace quarn::math {

inline constexpr float kEpsilon = 1e-5f;

float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to 0..1
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
float moveTowardsAngle(float current, float target, float maxDelta);
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float repeat(float t, float length);
float pingPong(float t, float length);
bool approximately(float a, float b);

// Critically damped spring toward target; velocity is the caller's state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float maxSpeed,
                     float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
glm::quat slerp(glm::quat a, glm::quat b, float t);  // t clamped to 0..1
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees);
float angle(glm::quat a, glm::quat b);  // degrees
float angle(glm::vec3 a, glm::vec3 b);  // degrees
float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

// Rotation applying z, then x, then y (degrees); and back, each angle in [0, 360).
glm::quat euler(glm::vec3 degrees);
glm::vec3 eulerAngles(glm::quat q);
glm::quat angleAxis(float degrees, glm::vec3 axis);
// Rotation whose forward (+z) is the direction and whose up is as close to `up` as it can be.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

// Smooth 2D noise in about 0..1.
float perlinNoise(float x, float y);

}  // namespace quarn::math
