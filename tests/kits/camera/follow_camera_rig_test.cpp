/*
 * Steps a small world at 60 frames a second and checks how far the rig carries its own object
 * toward a target that starts 10 m away, and whether the camera beside it is enabled. The view
 * object is created inactive, so a test sets the rig's fields first and activates it afterwards.
 */
#include "kits/camera/follow_camera_rig.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace quarn::camera {
namespace {

struct Rig {
    World world;
    GameObject& aim = world.createObject("Aim");
    GameObject& view = world.createObject("View", nullptr, false);
    FollowCameraRig& rig = view.addComponent<FollowCameraRig>();
    Camera& camera = view.addComponent<Camera>();
    Rig() {
        rig.target = &aim.transform();
        aim.transform().setPosition({0, 0, 10});
        aim.transform().setEulerAngles({0, 90, 0});
    }
    float distance() const { return glm::distance(view.transform().position(), aim.transform().position()); }
};

TEST(FollowCameraRig, ClosesOnItsTargetFasterTheHigherItsSpeeds) {
    float slow = 0, fast = 0;
    // A new world for each speed gives both runs the same start and the same half second, 30
    // frames of 1/60 s, so only the speeds differ.
    for (auto [speed, out] : {std::pair{1.0f, &slow}, std::pair{10.0f, &fast}}) {
        Rig r;
        r.rig.moveSpeed = r.rig.turnSpeed = speed;
        r.view.setActive(true);
        for (int i = 0; i < 30; ++i) r.world.frame(1.0 / 60);
        *out = r.distance();
        EXPECT_LT(r.distance(), 10);
    }
    EXPECT_LT(fast, slow);
}

TEST(FollowCameraRig, AMoveSpeedOfNoughtHoldsItWhereItIs) {
    Rig r;
    r.rig.moveSpeed = 0;
    r.view.setActive(true);
    for (int i = 0; i < 30; ++i) r.world.frame(1.0 / 60);
    EXPECT_EQ(r.view.transform().position(), glm::vec3(0));
}

TEST(FollowCameraRig, ASwitchedOffRigNeitherMovesNorShowsItsView) {
    Rig r;
    r.rig.setEnabled(false);
    r.view.setActive(true);
    for (int i = 0; i < 30; ++i) r.world.frame(1.0 / 60);
    EXPECT_EQ(r.view.transform().position(), glm::vec3(0));
    EXPECT_FALSE(r.camera.enabled());
    // No frame runs between this call and the check, so enabling the rig has to bring the camera
    // back at once.
    r.rig.setEnabled(true);
    EXPECT_TRUE(r.camera.enabled());
}

}  // namespace
}  // namespace quarn::camera
