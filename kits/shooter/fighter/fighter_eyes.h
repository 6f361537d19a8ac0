#pragma once
// Where a fighter's shots, strikes and throws start and go. A fighter whose record names a point to
// aim at (a brain's) looks from its own eyes at that point, and its shots reach the point; any other
// fighter (the player) looks through the camera that follows it.
#include "kits/shooter/camera/camera_control.h"

#include <optional>

namespace quarn::shooter {

std::optional<AimRay> aimOf(const GameObject& fighter);

}  // namespace quarn::shooter
