#pragma once
// A simulated body: the colliders on its object and its children (down to the next body) move with it.
// Dynamic bodies drive their object's transform; kinematic ones follow it.
#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace quarn {

namespace physics_detail {
struct BodyLink;
struct Access;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Freeze bits of Rigidbody::constraints; 122 freezes position X and Z and every rotation.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Settings; changes take effect at the next physics step.
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(glm::vec3 w);

    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Puts the body and its object at once at a world position (or rotation).
    void movePosition(glm::vec3 position);
    void moveRotation(glm::quat rotation);
    glm::vec3 position() const;
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend struct physics_detail::Access;
    physics_detail::BodyLink* link_ = nullptr;
    // Held until the body exists, so values set before activation are not lost.
    glm::vec3 pendingVelocity_{0};
    glm::vec3 pendingAngularVelocity_{0};
};

}  // namespace quarn
