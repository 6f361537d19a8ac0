#pragma once
// A ray-cast car on the Rigidbody of the same object: wheels with suspension, engine force, brake and
// steering per wheel. The chassis axes are the object's: +x right, +y up, +z forward.
#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace quarn {

namespace physics_detail {
struct VehicleLink;
}

struct WheelSettings {
    glm::vec3 connectionPoint{0};  // chassis space, where the suspension is fixed
    float radius = 0.4f;
    float suspensionRestLength = 0.3f;
    bool front = false;
};

struct VehicleTuning {
    float suspensionStiffness = 20;
    float suspensionCompression = 4.4f;
    float suspensionDamping = 2.3f;
    float maxSuspensionTravelCm = 50;
    float frictionSlip = 10;
    float maxSuspensionForce = 6000;
    float rollInfluence = 0.1f;
};

class RaycastVehicle : public Component {
public:
    RaycastVehicle();
    RaycastVehicle(const RaycastVehicle& other);
    ~RaycastVehicle() override;

    std::vector<WheelSettings> wheels;
    VehicleTuning tuning;

    int wheelCount() const { return static_cast<int>(wheels.size()); }
    void setEngineForce(int wheel, float force);
    void setBrake(int wheel, float brake);
    void setSteering(int wheel, float radians);
    bool wheelTouchesGround(int wheel) const;
    // World pose of a wheel after the last physics step.
    glm::vec3 wheelPosition(int wheel) const;
    glm::quat wheelRotation(int wheel) const;
    float speedKmHour() const;  // positive forward
    // How well a wheel grips, from the last step: 1 rolling cleanly, towards 0 the more it slides.
    float wheelGrip(int wheel) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct physics_detail::VehicleLink;
    std::unique_ptr<physics_detail::VehicleLink> link_;
};

}  // namespace quarn
