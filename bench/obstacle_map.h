#pragma once
// The navigation benchmarks' map: a 200 x 200 ground with 200 box obstacles, the same every run.
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

#include <random>

namespace quarn::bench {

inline void buildObstacleMap(World& world) {
    GameObject& ground = world.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {200, 1, 200};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-95, 95), size(1, 6);
    for (int i = 0; i < 200; ++i) {
        GameObject& o = world.createObject("obstacle");
        o.transform().setPosition({at(rng), 1, at(rng)});
        o.addComponent<BoxCollider>().size = {size(rng), 2, size(rng)};
    }
}

}  // namespace quarn::bench
