// The camera that swings after the launcher's weapon in hand, in a world built in code.
#include "engine/core/world.h"
#include "game/scenery/camera_movement.h"
#include "kits/launcher/weapon_launcher.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// The inverse of one rotation times the other is the turn that leads between them, so the result
// is zero when both face the same way.
float angleBetween(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class CameraMovementScene : public ::testing::Test {
protected:
    CameraMovementScene() {
        // The launcher starts inactive, so its weapon list is complete before it first wakes, and
        // each test decides when that happens.
        GameObject& mount = world.createObject("Launcher", nullptr, false);
        for (float turn : {40.0f, -60.0f}) {
            GameObject& weapon = world.createObject("Weapon", &mount.transform());
            weapon.transform().setLocalRotation(yaw(turn));
            weapons.push_back(&weapon.addComponent<launcher::LauncherWeapon>());
        }
        controller = &mount.addComponent<launcher::WeaponLauncher>();
        controller->weapons = {weapons[0], weapons[1]};
        camera = &world.createObject("Camera");
        camera->addComponent<CameraMovement>();
    }

    World world{3};
    std::vector<launcher::LauncherWeapon*> weapons;
    launcher::WeaponLauncher* controller = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(CameraMovementScene, EasesTowardsTheCurrentWeaponByItsFactorAndHoldsWithoutALauncher) {
    struct Case {
        const char* name;
        bool launcherUp;
        int weapon;
        double frame;
        float expectedDegrees;  // the camera's yaw after one frame, from rest
    };
    // The camera covers 1.5 times the frame's seconds of the way. At 0.1 s that is 15 %, or 6
    // degrees of the first weapon's 40 and -9 of the second's -60; at 0.2 s it is 30 %, or 12
    // degrees.
    const Case cases[] = {
        {"no launcher: holds still", false, 0, 0.1, 0},
        {"a short frame: 1.5 x 0.1 of the way", true, 0, 0.1, 40 * 0.15f},
        {"the other weapon in hand", true, 1, 0.1, -60 * 0.15f},
        {"a longer frame goes further", true, 0, 0.2, 40 * 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one camera, so it goes back to the identity rotation, or each would
        // start from where the last one ended.
        camera->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        controller->gameObject().setActive(c.launcherUp);
        controller->currentWeapon = c.weapon;
        world.frame(c.frame);
        EXPECT_NEAR(angleBetween(camera->transform().localRotation(), yaw(c.expectedDegrees)), 0, 0.5f);
    }
}

// Two worlds side by side each answer their own launcher, and a destroyed one leaves its world's empty.
TEST_F(CameraMovementScene, EachWorldAnswersItsOwnLauncher) {
    controller->gameObject().setActive(true);
    World other{3};
    GameObject& mount = other.createObject("Launcher");
    auto& elsewhere = mount.addComponent<launcher::WeaponLauncher>();
    EXPECT_EQ(launcher::WeaponLauncher::of(world), controller);
    EXPECT_EQ(launcher::WeaponLauncher::of(other), &elsewhere);
    // A frame is run between destroying the launcher and asking for it. The first world's launcher
    // is asked for again afterwards, to show that the removal did not reach across worlds.
    other.destroy(mount);
    other.frame(0.1);
    EXPECT_EQ(launcher::WeaponLauncher::of(other), nullptr);
    EXPECT_EQ(launcher::WeaponLauncher::of(world), controller);
}

}  // namespace
}  // namespace quarn::game
