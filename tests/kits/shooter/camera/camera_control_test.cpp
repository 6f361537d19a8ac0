/*
 * Drives the player's camera through its two views, its toggle, its look limits and the recoil
 * kick. Each test starts with a player settled on flat ground, changes the view, the controls or
 * the look directly, runs frames, and then reads where the camera ended up. The order matters: a
 * change reaches the camera only in the frame that follows it.
 */
#include "tests/kits/shooter/shooter_fixture.h"

namespace quarn::shooter {
namespace {

class CameraFollow : public testing::ShooterFixture {
protected:
    void SetUp() override {
        // The block is 1 m thick and centred at -0.5, so its top is at y = 0; the player starts
        // just above it and gets five frames to settle.
        block("Ground", {0, -0.5f, 0}, {100, 1, 100});
        spawnPlayer({0, 0.05f, 0});
        frame(5);
    }
    glm::vec3 eye() const { return body->getComponent<FPSMovement>()->eyePosition(); }
};

TEST_F(CameraFollow, FirstPersonSitsAtTheEyeAndThirdPersonOverTheShoulder) {
    const glm::vec3 camera = view->transform().position();
    EXPECT_LT(glm::distance(camera, eye()), 1e-3f);
    EXPECT_EQ(CameraControl::mainPlayer(world), body);
    view->thirdPerson = true;
    frame();
    const glm::vec3 behind = view->transform().position();
    // The offset is compared without any rotation, which works because the player stands at x = 0
    // and has not been turned.
    EXPECT_NEAR(behind.z, eye().z + view->shoulderOffset.z, 1e-3f) << "behind the player";
    EXPECT_NEAR(behind.x, view->shoulderOffset.x, 1e-3f) << "over the right shoulder";
    const auto aim = CameraControl::aimRay(world);
    ASSERT_TRUE(aim);
    EXPECT_NEAR(aim->eyeDistance, glm::length(view->shoulderOffset), 1e-3f);
}

// A wall or another fighter's body behind the player: the view stops short of it, never inside.
TEST_F(CameraFollow, TheShoulderViewStopsShortOfAWallOrABodyBehindThePlayer) {
    struct Case {
        const char* what;
        int layer;
        glm::vec3 size;
    };
    for (const Case& c : {Case{"a wall", layers::World, {10, 3, 0.2f}}, Case{"a soldier", layers::Characters, {0.7f, 1.8f, 0.2f}}}) {
        SCOPED_TRACE(c.what);
        // The block is centred half a metre to the right, on the shoulder's side, so that it lies
        // in the camera's way.
        GameObject& behind = block(c.what, {0.5f, 1.5f, -1.5f}, c.size, c.layer);  // its face at z = -1.4
        view->thirdPerson = true;
        frame();
        const glm::vec3 camera = view->transform().position();
        EXPECT_GT(camera.z, -1.4f + view->wallMargin - 0.02f) << "never inside or behind it";
        EXPECT_LT(camera.z, eye().z);
        // Removed, with a frame run, so that the next case meets its own obstacle only.
        world.destroy(behind);
        frame();
    }
}

TEST_F(CameraFollow, TheToggleSwitchesViewsAndTheLookKeepsItsLimits) {
    controls->toggleCameraDown = true;
    frame();
    // Cleared after one frame, so the later frames of the test carry no toggle.
    controls->toggleCameraDown = false;
    EXPECT_TRUE(view->thirdPerson);
    auto* look = body->getComponent<SmoothLook>();
    look->minimumPitch = -15;  // lying prone
    controls->lookY = -50;
    frame(3);
    EXPECT_FLOAT_EQ(look->pitch(), -15);
    look->lockInput = true;
    controls->lookY = 0;
    controls->lookX = 30;
    // Read before the frames run, to be compared exactly afterwards.
    const float yaw = look->yaw();
    frame(3);
    EXPECT_FLOAT_EQ(look->yaw(), yaw) << "a locked look ignores the controls";
}

TEST_F(CameraFollow, ARecoilKickLiftsTheViewAndSettlesBack) {
    auto* look = body->getComponent<SmoothLook>();
    look->setPitch(5);
    look->kick(3, 0);
    EXPECT_FLOAT_EQ(look->pitch(), 8);
    frame();
    // The y of a unit forward vector is the sine of its pitch, so after one frame the view must
    // still be above 7 of the kicked 8 degrees.
    EXPECT_GT(view->transform().forward().y, std::sin(glm::radians(7.0f))) << "the camera shows the kick";
    frame(60);
    EXPECT_FLOAT_EQ(look->pitch(), 5) << "back where the player aimed";
}

}  // namespace
}  // namespace quarn::shooter
