#pragma once
// The driving panel's gear letter or number and its colour, from the gearbox state.
#include "engine/core/color.h"

#include <string>

namespace quarn::vehicle {
class VehicleGauges;
}

namespace quarn::game {

struct GearIndicator {
    std::string text;
    Color color;
};

inline constexpr Color kGearForward{0.30f, 0.85f, 0.35f, 1};
inline constexpr Color kGearReverse{0.95f, 0.25f, 0.20f, 1};
inline constexpr Color kGearNeutral{1, 1, 1, 1};

GearIndicator gearIndicator(const vehicle::VehicleGauges& vehicle);
// The rev counter needle's angle in degrees for an engine speed.
float tachometerAngle(float rpm);

}  // namespace quarn::game
