/*
 * Turns look input into a yaw and pitch that ChaseCamera adds to its trailing view. Input restarts
 * the idle clock; once that reaches holdTime, both angles run back to zero.
 */
#include "kits/vehicle/driver_orbit.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/fighter/fighter_command.h"

#include <algorithm>
#include <cmath>

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<DriverOrbit>("DriverOrbit")
        .field("target", &DriverOrbit::target)
        .field("degreesPerLook", &DriverOrbit::degreesPerLook)
        .field("maxPitch", &DriverOrbit::maxPitch)
        .field("holdTime", &DriverOrbit::holdTime)
        .field("returnSpeed", &DriverOrbit::returnSpeed);
    return true;
}();

}  // namespace

// The next drive starts from straight behind the car.
void DriverOrbit::onDisable() { yaw_ = pitch_ = idle_ = 0; }

void DriverOrbit::update() {
    const Transform* body = target.get();
    const auto* command = body ? body->gameObject().getComponent<shooter::FighterCommand>() : nullptr;
    const float dt = time().deltaTime;
    const float lookX = command ? command->lookX : 0.0f, lookY = command ? command->lookY : 0.0f;
    if (lookX != 0 || lookY != 0) {
        // Wraps yaw into -180 to 180: 170 plus 20 gives 730, remainder 10, so -170.
        yaw_ = std::fmod(yaw_ + lookX * degreesPerLook + 540.0f, 360.0f) - 180.0f;
        pitch_ = std::clamp(pitch_ - lookY * degreesPerLook, -10.0f, maxPitch);
        idle_ = 0;
        return;
    }
    idle_ += dt;
    if (idle_ < holdTime) return;
    // The angle version takes yaw home across the wrap; pitch is clamped and needs none.
    yaw_ = math::moveTowardsAngle(yaw_, 0, returnSpeed * dt);
    pitch_ = math::moveTowards(pitch_, 0, returnSpeed * dt);
}

}  // namespace quarn::vehicle
