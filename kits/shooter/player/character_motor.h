#pragma once
// Moves an upright capsule through the physics world by shape casts: collide and slide, walking
// along the ground's slope, stepping up onto low ledges, sliding off slopes too steep to stand on,
// and snapping down onto the ground on the way down a step or a hill. A move of any length stops at
// the first surface, so long frames never carry the capsule through a floor or a wall.
#include "engine/physics/physics_world.h"

#include <glm/glm.hpp>

namespace quarn::shooter {

struct MotorSettings {
    float radius = 0.35f;
    float height = 1.8f;        // feet to top of the head
    float stepHeight = 0.4f;    // the highest ledge walked onto without a jump
    float slopeLimit = 45.0f;   // degrees; steeper ground cannot be stood on
    float skin = 0.02f;         // gap kept between the capsule and what it touches
    LayerMask solid = layerBit(0);
};

struct MotorResult {
    glm::vec3 feet{0};
    bool grounded = false;
    glm::vec3 groundNormal{0, 1, 0};
    bool hitCeiling = false;
    bool steppedUp = false;
};

class CharacterMotor {
public:
    CharacterMotor(const PhysicsWorld& physics, const MotorSettings& settings) : physics_(physics), s_(settings) {}

    // Moves the capsule whose feet are at `feet` by `displacement` (horizontal walking plus vertical
    // fall or jump). `snap` keeps a walking capsule on the ground when the ground drops away.
    MotorResult move(glm::vec3 feet, glm::vec3 displacement, bool wasGrounded, bool snap) const;
    // Whether the capsule would fit at these feet (for standing up from a crouch).
    bool fits(glm::vec3 feet, float height) const;
    // Pushes the capsule out of anything it has sunk into.
    glm::vec3 depenetrate(glm::vec3 feet) const;

private:
    struct Sweep {
        glm::vec3 feet;
        bool hit = false;
        glm::vec3 normal{0};
    };
    Sweep cast(glm::vec3 feet, glm::vec3 motion) const;
    // Collide and slide; steep surfaces act as vertical walls when `wallsForSteep`.
    glm::vec3 slide(glm::vec3 feet, glm::vec3 motion, bool wallsForSteep, MotorResult& result) const;
    bool stepUp(glm::vec3 feet, glm::vec3 horizontal, glm::vec3& out) const;
    bool probeGround(glm::vec3 feet, float distance, glm::vec3& groundFeet, glm::vec3& normal,
                     glm::vec3* contact = nullptr) const;
    bool walkable(glm::vec3 normal) const;
    glm::vec3 surfaceNormal(const RaycastHit& hit, glm::vec3 feet) const;
    glm::vec3 bottomCentre(glm::vec3 feet) const { return feet + glm::vec3(0, s_.radius, 0); }
    glm::vec3 topCentre(glm::vec3 feet, float height) const { return feet + glm::vec3(0, height - s_.radius, 0); }

    const PhysicsWorld& physics_;
    MotorSettings s_;
};

}  // namespace quarn::shooter
