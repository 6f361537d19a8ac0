/*
 * Stateless conversions for the driving panel: gearbox state to a label and colour, engine speed
 * to a needle angle.
 */
#include "game/hud/gear_indicator.h"

#include "kits/vehicle/vehicle_gauges.h"

#include <algorithm>

namespace quarn::game {

namespace {
constexpr float kRollingSpeed = 1;  // below it an automatic gearbox counts as standing
}

GearIndicator gearIndicator(const vehicle::VehicleGauges& vehicle) {
    const int gear = vehicle.gear();
    const GearIndicator forward{std::to_string(gear), kGearForward};
    const GearIndicator reverse{"R", kGearReverse};
    const GearIndicator neutral{"N", kGearNeutral};
    if (vehicle.automatic()) {
        // An automatic shows N at a speed of 1 or less, whatever its gear; above that, gear 0 or
        // lower reads as R.
        const bool rolling = vehicle.speed() > kRollingSpeed;
        if (rolling && gear > 0) return forward;
        return rolling ? reverse : neutral;
    }
    if (vehicle.neutral()) return neutral;
    return gear != 0 ? forward : reverse;
}

// 0 rpm gives -175 degrees and 3500 gives 0; from 5300 up the needle rests at 90.
float tachometerAngle(float rpm) { return std::clamp(rpm / 20.0f - 175.0f, -180.0f, 90.0f); }

}  // namespace quarn::game
