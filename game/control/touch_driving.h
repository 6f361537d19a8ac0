#pragma once
// What the on-screen driving controls hold and whether the player drives, kept by the world: the
// bridge's buttons write it, whoever steers a vehicle in touch mode reads it, and a world side by
// side has its own.
#include "engine/core/world.h"

namespace quarn::game {

struct TouchDriving {
    static TouchDriving& of(World& world) {
        if (auto* existing = world.service<TouchDriving>()) return *existing;
        return world.addService<TouchDriving>();
    }

    float accelFwd = 0;
    float accelBack = 0;  // stored negated
    float steerAmount = 0;
    bool shift = false;  // no control sets it
    bool brake = false;  // no control sets it
    bool driving = false;
};

}  // namespace quarn::game
