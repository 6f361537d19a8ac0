#pragma once
// A target the plane level's gun shoots at: anything a spline walker carries along the ridge. A hit
// on one whose walker still runs downs it: the kill goes to the current level, the walker stops and
// the target drops, thrown by a blast at the point of the hit, and a walking figure stops walking.
#include <glm/glm.hpp>

namespace quarn {
class GameObject;
}

namespace quarn::game {

struct TargetBlast {
    float force = 12;     // velocity change, in m/s, given to the downed target at the blast
    float upwards = 0.6f;  // share of the throw that goes up, so targets tumble off the ridge
};

// The target downed when the hit object (or one of its parents) was a walked target, else nullptr.
GameObject* downWalkedTarget(GameObject& hit, glm::vec3 point, glm::vec3 direction, const TargetBlast& blast);

}  // namespace quarn::game
