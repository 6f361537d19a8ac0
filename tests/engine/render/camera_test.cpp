#include "engine/core/world.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

constexpr glm::ivec2 kScreen{200, 100};

struct CameraScene {
    CameraScene() {
        eye.transform().setPosition({1, 2, 3});
        eye.transform().setEulerAngles({0, 90, 0});  // looking along +x, +z to its left
    }
    World world;
    GameObject& eye = world.createObject("Eye");
    Camera& camera = eye.addComponent<Camera>();
};

// Left-handed, +z forward: a camera turned 90 degrees right looks along +x with +z on its left.
// With a 60-degree vertical view on a 2:1 screen, a point as far aside as ahead is at 0.866 of the
// half-width from the centre.
TEST(Camera, WorldPointsLandOnTheScreenFromTheBottomLeft) {
    CameraScene s;
    struct Case { glm::vec3 world; glm::vec3 screen; };
    for (const Case c : {Case{{11, 2, 3}, {100, 50, 10}}, Case{{5, 2, 7}, {13.397f, 50, 4}},
                         Case{{5, 2, -1}, {186.603f, 50, 4}}, Case{{5, 3, 3}, {100, 71.651f, 4}}}) {
        const glm::vec3 screen = s.camera.worldToScreenPoint(c.world, kScreen);
        EXPECT_LT(glm::length(screen - c.screen), 1e-2f)
            << "(" << c.world.x << ", " << c.world.y << ", " << c.world.z << ") went to (" << screen.x << ", "
            << screen.y << ", " << screen.z << ")";
    }
}

TEST(Camera, ARayThroughAPixelPassesThroughThePointsDrawnThere) {
    CameraScene s;
    for (glm::vec3 target : {glm::vec3(11, 2, 3), glm::vec3(6, 3, 5), glm::vec3(20, -4, -6)}) {
        const glm::vec3 screen = s.camera.worldToScreenPoint(target, kScreen);
        const Ray ray = s.camera.screenPointToRay(glm::vec2(screen), kScreen);
        const glm::vec3 toTarget = target - ray.origin;
        const float along = glm::dot(toTarget, ray.direction);
        EXPECT_LT(glm::length(toTarget - ray.direction * along), 1e-3f * along);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    }
}

TEST(Camera, MainPrefersTheTaggedCameraThenTheLowestDepth) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    auto& high = world.createObject("High").addComponent<Camera>();
    high.depth = 5;
    auto& low = world.createObject("Low").addComponent<Camera>();
    low.depth = -1;
    EXPECT_EQ(Camera::main(world), &low);
    high.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(world), &high);
    high.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(world), &low);
}

}  // namespace
}  // namespace quarn
