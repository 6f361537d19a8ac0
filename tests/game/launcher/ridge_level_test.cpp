/*
 * Plays a level from the content folder and checks that it can be won. The fixture loads the level
 * prefab inactive beside a small fight scene with a player, an on-foot weapon inventory and a
 * crosshair. The main test switches the level on in the order the game uses, then shoots down one
 * target after another and follows the kill tally, the minimap marks and the crosshairs. The other
 * test inspects the gun sight's images without firing. An enabled SplineWalker is the sign of a
 * target still standing, and both the loops and the checks rely on it.
 */
#include "engine/anim/animator.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/image.h"
#include "game/launcher/plane_level.h"
#include "game/mission/level_controller.h"
#include "game/scenery/spline_walker.h"
#include "game/state/game_world.h"
#include "kits/minimap/map_marker.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "tests/support/fight_scene.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// The campaign's plane level as committed, flown by a player who turns to each target and fires.
class RidgeLevel : public ::testing::Test {
protected:
    RidgeLevel() {
        // Preferences go to a temporary folder, so kills counted here don't reach later runs.
        scene.world.addService<PreferenceStore>(folder.path(), scene.world.log());
        scene.world.addService<ContentFolder>().root = std::string(QUARN_SOURCE_DIR) + "/content";
        // The fight's own crosshair, which the level hides while its gun is manned.
        GameObject& feedback = scene.world.createObject("FeedbackCanvas");
        fightCrosshair = &scene.world.createObject("Crosshair", &feedback.transform());
        std::string error;
        // The level is loaded inactive, so its components don't start before the player and the
        // weapons below exist.
        const bool loaded = loadSceneText(
            scene.world, 0, "ridge.json",
            R"({"objects": [{"prefab": "prefabs/levels/level_09.json", "name": "Level 09", "active": false}]})",
            &error);
        EXPECT_TRUE(loaded) << error;
        root = scene.world.findAnywhere("Level 09");
        player = &scene.player({0, 0, -10}).gameObject();
        scene.world.find("Main Camera/Weapons")->addComponent<shooter::WeaponInventory>().player = player;
    }
    // The instance is static and would otherwise carry over into the next test. This runs before
    // the members are destroyed, while the world still exists.
    ~RidgeLevel() override { LevelController::instance.reset(); }

    // Waits for the gun, turns the player's view onto the target's middle and fires once.
    void turnToAndFire(const Transform& target, launcher::WeaponLauncher& gun) {
        // fireRate is the time in seconds between shots. The wait comes before the aim because the
        // target keeps walking; aiming first would point at where it had been.
        scene.run(gun.current()->fireRate);
        Transform& view = scene.world.find("Main Camera")->transform();
        // The target's position is at its base, so the aim is raised by one metre.
        view.lookAt(target.position() + glm::vec3(0, 1, 0));
        player->transform().setRotation(view.rotation());  // the camera takes the body's turn each frame
        gun.fire();
    }

    testing::TempFolder folder;
    testing::FightScene scene;
    // Declared after the scene because it needs its world; members are destroyed in reverse order,
    // so the scope ends first and the folder goes last.
    CurrentWorldScope scope{scene.world};
    GameObject* root = nullptr;
    GameObject* player = nullptr;
    GameObject* fightCrosshair = nullptr;
};

TEST_F(RidgeLevel, EveryMarkedTargetCanBeShotDownAndTheLastOneWinsWithTheCrosshairOff) {
    ASSERT_NE(root, nullptr);
    auto* crosshair = root->getComponent<LauncherCrosshair>();
    ASSERT_NE(crosshair, nullptr) << "the level manager finds the launcher through this role";
    crosshair->setCrosshairShown(false);  // at the level's creation
    root->setActive(true);                // the briefing closed
    crosshair->setCrosshairShown(true);
    auto* level = root->getComponent<LevelController>();
    launcher::WeaponLauncher* gun = root->getComponent<PlaneLevel>()->weaponLauncher.get();
    ASSERT_TRUE(level && gun);
    scene.run(1);
    EXPECT_FALSE(fightCrosshair->activeSelf()) << "only the gun's crosshair shows";
    std::vector<SplineWalker*> targets;
    for (Transform* child : root->transform().find("Targets")->children())
        targets.push_back(child->gameObject().getComponent<SplineWalker>());
    // The level is won when the tally reaches this total. With fewer targets it could never be
    // won, and with more it would end while some still stood.
    ASSERT_EQ(static_cast<int>(targets.size()), level->totalEnemiesCount);
    for (SplineWalker* target : targets) {
        // A target whose walker is off is not counted when hit, so each must start with it
        // enabled.
        ASSERT_TRUE(target && target->enabled());
        auto* mark = target->gameObject().getComponent<minimap::MapMarker>();
        ASSERT_TRUE(mark && mark->shown) << target->gameObject().name << " is not on the minimap";
        const int before = level->enemiesKilled;
        // A target behind a downed one is clear once the wreck is taken away.
        for (int tries = 0; tries < 4 && target->enabled(); ++tries) {
            // The first shot is fired at once; each of up to three more waits another two seconds
            // for a wreck in the way to go.
            if (tries > 0) scene.run(2);
            turnToAndFire(target->transform(), *gun);
        }
        EXPECT_FALSE(target->enabled()) << target->gameObject().name << " was not downed";
        // Not every target has an Animator; one without legs to move is simply skipped.
        if (auto* gait = target->gameObject().getComponent<Animator>())
            EXPECT_FALSE(gait->enabled()) << target->gameObject().name << " walks on when downed";
        // Exactly one more, however many of the four shots were needed, so rounds that struck an
        // old wreck added nothing.
        EXPECT_EQ(level->enemiesKilled, before + 1) << target->gameObject().name;
        EXPECT_FALSE(mark->shown) << target->gameObject().name << " stays on the minimap when downed";
    }
    // Nobody switches the crosshair off in this test: the last kill completes the tally, and the
    // win does it.
    EXPECT_FALSE(gun->showCrosshair) << "off once the level is won";
    EXPECT_FALSE(gun->crosshair->activeSelf());
    EXPECT_NEAR(glm::distance(player->transform().position(), gun->seat->position()), 0, 0.5f)
        << "the player rides the deck";
}

// The sight is drawn over the middle of the screen, just where the player clicks to fire. An image
// that is a raycast target would take that press before it reached the trigger, so each part of
// the sight must have it turned off.
TEST_F(RidgeLevel, TheGunSightLetsAClickAtTheMiddleOfTheScreenThroughToTheTrigger) {
    ASSERT_NE(root, nullptr);
    Transform* sight = root->transform().find("Gun Sight/Crosshair");
    ASSERT_NE(sight, nullptr);
    for (Transform* tick : sight->children()) {
        if (tick->gameObject().name == "Touch") continue;  // the touch screen's own trigger and look zone
        const auto* image = tick->gameObject().getComponent<Image>();
        ASSERT_NE(image, nullptr) << tick->gameObject().name;
        EXPECT_FALSE(image->raycastTarget) << tick->gameObject().name << " would take the mouse's press";
    }
}

}  // namespace
}  // namespace quarn::game
