#pragma once
// The road traffic of one world: its cars, and who they give way to. The game tells the kit where
// the player is (a provider it sets); traffic cars ask it when they start. One per world.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <functional>
#include <vector>

namespace quarn::vehicle {

class Car;

class Traffic {
public:
    static Traffic& of(World& world) {
        if (auto* existing = world.service<Traffic>()) return *existing;
        return world.addService<Traffic>();
    }

    // The player's body, as the game knows it; empty until the game sets it.
    std::function<Transform*()> player;
    std::vector<Ref<Car>> cars;
};

}  // namespace quarn::vehicle
