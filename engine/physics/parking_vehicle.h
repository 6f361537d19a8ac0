#pragma once
// Inside of the physics module: steps a Bullet ray-cast vehicle while its chassis is awake, and lays a
// car to rest once it stands still with no engine force on its wheels. A parked car then costs no
// wheel rays and no ground contacts; a control change, a push or a touch wakes it again.
#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <vector>

namespace quarn::physics_detail {

class ParkingVehicle : public btActionInterface {
public:
    explicit ParkingVehicle(btRaycastVehicle& vehicle) : vehicle_(vehicle) {}

    void updateAction(btCollisionWorld* world, btScalar step) override;
    void debugDraw(btIDebugDraw* drawer) override { vehicle_.debugDraw(drawer); }

    // The controls for the next step, per wheel; a parked car wakes when they differ from the ones it holds.
    void applyControls(const std::vector<float>& engineForce, const std::vector<float>& brake,
                       const std::vector<float>& steering);

private:
    bool idle() const;

    btRaycastVehicle& vehicle_;
    btTransform last_ = btTransform::getIdentity();
    int stillSteps_ = 0;
};

}  // namespace quarn::physics_detail
