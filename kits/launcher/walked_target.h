#pragma once
// Targets that something walks along a path. A launcher hit on one whose walker still runs downs it:
// the walker stops, the launcher's report hears of it, and the target drops, thrown by a blast at the
// point of the hit; a figure with a gait stops walking.
#include <glm/glm.hpp>

namespace quarn {
class GameObject;
}

namespace quarn::launcher {

// What carries a target along its path (a spline walker); found on the target or one of its parents.
class TargetWalker {
public:
    virtual ~TargetWalker() = default;
    virtual bool walking() const = 0;
    virtual void stopWalking() = 0;
};

struct TargetBlast {
    float force = 12;      // velocity change, in m/s, given to the downed target at the blast
    float upwards = 0.6f;  // share of the throw that goes up, so targets tumble off their path
};

// The target downed when the hit object (or one of its parents) was walked, else nullptr.
GameObject* knockDownWalkedTarget(GameObject& hit, glm::vec3 point, glm::vec3 direction, const TargetBlast& blast);

}  // namespace quarn::launcher
