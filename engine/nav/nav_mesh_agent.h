#pragma once
// A walker on the navigation mesh: given a destination, DetourCrowd steers it there each frame and
// its object follows.
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn {

namespace nav_detail {
struct Runtime;
}

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;  // degrees per second of turning towards the way it walks
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool updateRotation = true;

    // False when no mesh lies near the target; the old destination then stays.
    bool setDestination(glm::vec3 target);
    // Whether setDestination would take this target.
    bool canHeadFor(glm::vec3 target) const;
    glm::vec3 destination() const { return destination_; }
    bool hasPath() const { return hasDestination_; }
    // Along the path to the destination; 0 without one.
    float remainingDistance() const;
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    void resetPath();
    // Whether the agent stands on the mesh (the mesh is built and it was placed near it).
    bool isOnNavMesh() const;
    glm::vec3 velocity() const;
    // Puts the agent at once at the nearest mesh point to position; false when none is near.
    bool warp(glm::vec3 position);

    void onEnable() override;
    void onDisable() override;

private:
    friend struct nav_detail::Runtime;
    friend class NavMesh;
    nav_detail::Runtime* runtime_ = nullptr;
    int crowdIndex_ = -1;
    glm::vec3 destination_{0};
    glm::vec3 placedAt_{0};  // where the crowd last put the object
    bool hasDestination_ = false;
    bool stopped_ = false;
};

}  // namespace quarn
