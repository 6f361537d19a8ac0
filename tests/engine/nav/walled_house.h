#pragma once
// A one-room house for navigation tests: four walls with a doorway in the south wall (low z), built
// of box colliders, and the checks that a path keeps out of its walls and uses the door.
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarn::testing {

struct WallBox {
    glm::vec3 center, size;
    bool holds(glm::vec3 p) const {
        return std::abs(p.x - center.x) < size.x / 2 && std::abs(p.z - center.z) < size.z / 2;
    }
};

struct WalledHouse {
    static constexpr float kInner = 8, kWall = 0.4f, kHeight = 2.5f, kDoor = 2.4f;
    glm::vec3 floor;  // middle of the room at ground level
    std::vector<WallBox> walls;

    WalledHouse(World& world, glm::vec3 at) : floor(at) {
        const float out = kInner / 2 + kWall / 2, span = kInner + 2 * kWall;
        const float side = (span - kDoor) / 2;
        const float y = at.y + kHeight / 2;
        walls = {{{at.x, y, at.z + out}, {span, kHeight, kWall}},
                 {{at.x + out, y, at.z}, {kWall, kHeight, span}},
                 {{at.x - out, y, at.z}, {kWall, kHeight, span}},
                 {{at.x - (kDoor + side) / 2, y, at.z - out}, {side, kHeight, kWall}},
                 {{at.x + (kDoor + side) / 2, y, at.z - out}, {side, kHeight, kWall}}};
        for (const WallBox& w : walls) {
            GameObject& o = world.createObject("wall");
            o.transform().setPosition(w.center);
            o.addComponent<BoxCollider>().size = w.size;
        }
    }
    glm::vec3 door() const { return floor + glm::vec3(0, 0, -(kInner / 2 + kWall / 2)); }

    // Every point along the path, 5 cm apart, stays out of the walls, and the path enters the room
    // through the doorway.
    void expectThroughTheDoor(const std::vector<glm::vec3>& path, const char* from) const {
        ASSERT_GE(path.size(), 2u) << from;
        bool usedDoor = false;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const float length = glm::distance(path[i], path[i + 1]);
            for (float d = 0; d <= length; d += 0.05f) {
                const glm::vec3 p = glm::mix(path[i], path[i + 1], length > 0 ? d / length : 0.0f);
                for (const WallBox& w : walls) ASSERT_FALSE(w.holds(p)) << from << ": through a wall at " << p.x << ", " << p.z;
                if (std::abs(p.z - door().z) < kWall && std::abs(p.x - door().x) < kDoor / 2) usedDoor = true;
            }
        }
        EXPECT_TRUE(usedDoor) << from;
    }
};

}  // namespace quarn::testing
