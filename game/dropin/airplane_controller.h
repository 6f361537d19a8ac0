#pragma once
// The transport plane of the drop: started by the diver's first step, it places itself at its start
// point facing the drop point, shows its track on the ground and flies there at a steady speed,
// pushing the diver out if it has not jumped by the last stretch; there it leaves the scene. Its
// propellers turn every physics step. It can also take off from a runway and climb first.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/dropin/sky_diver.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace quarn {
class LineRenderer;
}

namespace quarn::game::Verrine::SkyDiver {

// One part that spins: degrees per second about its own axes. An entry without a transform spins
// the plane's part of its name.
struct Wings {
    std::string name = "wing";
    Ref<Transform> wingTransform;
    glm::vec3 rotation{0};
};

class AirplaneController : public Component {
public:
    enum class States { Idle = 0, RunWay = 1, Up = 2, Fly = 3, Target = 4, Jump = 5 };

    // The last stretch to the drop point on which a diver still aboard is pushed out.
    static constexpr float kAutomaticJumpDistance = 10;
    // How near a way-point counts as reached.
    static constexpr float kArrival = 1;

    bool isStart = false;
    bool isJumped = false;
    States currentState = States::Idle;
    float speed = 6;
    float flyingHeight = 10;
    Ref<Transform> cameraPoint;
    Ref<Transform> targetPoint;
    Ref<Transform> startPoint;
    // The climb's way-points (runway end, climb and cruise points), in the plane's parent space.
    Ref<Transform> runwayEndPoint;
    Ref<Transform> climbPoint;
    Ref<Transform> cruisePoint;
    std::vector<Wings> wings;
    bool hasWings = false;
    Ref<LineRenderer> lineRenderer;  // its object's children 0 and 1 mark the start and the target

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    void Fly();
    void Jump();
    void ShowLine(bool show);
    void SwitchControl();

    float distance() const { return distance_; }

private:
    void spinWings(float dt);
    void stepIdle();
    void stepTarget(float dt);
    void stepRunWay(float dt);
    void stepUp(float dt);
    void stepFly(float dt);
    // Moves toward endPos at the flying speed; the distance to `waypoint` is measured first.
    void advance(glm::vec3 waypoint, float dt, bool turning);
    void aimAt(glm::vec3 localPoint);
    glm::vec3 localOf(const Ref<Transform>& point) const;
    void placeMarker(Transform* marker, const Transform* over, int linePoint);

    glm::quat lookRotation_{1, 0, 0, 0};
    glm::vec3 endPos_{0};
    float tempTime_ = 0;
    float distance_ = 0;
    bool isDone_ = false;
    Subscription climbSwitch_ = 0;
};

}  // namespace quarn::game::Verrine::SkyDiver
