#pragma once
// What a solid contact tells the components of each object about the other one.
#include "engine/core/game_object.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn {

class Collider;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // points from the other collider towards the receiving one
    float separation = 0;
};

struct Collision {
    Ref<Collider> collider;  // the other collider
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;
    glm::vec3 relativeVelocity{0};  // the other's velocity minus the receiver's, at first contact
    std::vector<ContactPoint> contacts;
};

}  // namespace quarn
