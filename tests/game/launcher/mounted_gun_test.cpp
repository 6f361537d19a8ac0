/*
 * Fires a mounted gun in a small level and checks what a hit does to the target, the kill tally,
 * the crosshair and the player. The fixture wires the level while its root is inactive and then
 * activates it; tests add targets, show the crosshair through PlaneLevel and step the scene so
 * that camera and physics catch up. The crosshair gates firing, and an enabled SplineWalker marks
 * a target that still counts. The current level is held in a static, cleared after each test.
 */
#include "engine/physics/rigidbody.h"
#include "engine/render/render_settings.h"
#include "engine/prefs/preference_store.h"
#include "game/launcher/mounted_gun.h"
#include "game/launcher/plane_level.h"
#include "game/mission/level_controller.h"
#include "game/scenery/spline_walker.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "tests/support/fight_scene.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// A plane level built in code: the player at the origin looking down +z, the level's root with its
// tally and the gun, and targets carried across the line of fire 20 m ahead.
class PlaneLevelFight : public ::testing::Test {
protected:
    PlaneLevelFight() {
        scene.world.addService<PreferenceStore>(folder.path(), scene.world.log());
        scene.ground(200);
        player = &scene.player({0, 0, 0}).gameObject();
        weapons = scene.world.find("Main Camera/Weapons");
        weapons->addComponent<shooter::WeaponInventory>().player = player;
        // Created inactive so that the components below have their references and totals set
        // before the level starts.
        root = &scene.world.createObject("Level 09", nullptr, false);
        level = &root->addComponent<LevelController>();
        // Two, so that a single kill does not win the level and switch the crosshair off.
        level->totalEnemiesCount = 2;
        plane = &root->addComponent<PlaneLevel>();
        GameObject& gunObject = scene.world.createObject("Gun", &root->transform());
        gun = &gunObject.addComponent<MountedGun>();
        gun->crosshair = &scene.world.createObject("Crosshair", &gunObject.transform());
        plane->weaponLauncher = gun;
        root->setActive(true);
    }
    ~PlaneLevelFight() override { LevelController::instance.reset(); }

    // A crate walked along a path across the line of fire, standing in the middle of it.
    SplineWalker& walkedTarget(const char* name, float z = 20) {
        GameObject& path = scene.world.createObject(std::string(name) + " Path", &root->transform());
        auto& spline = path.addComponent<spline::Spline>();
        // A straight 60 m path along x at the target's height, so halfway is x = 0, straight ahead
        // of the player.
        spline.points = {{-30, 2.5f, z}, {30, 2.5f, z}};
        GameObject& target = scene.world.createObject(name, &root->transform(), false);
        target.transform().setPosition({0, 2.5f, z});
        // Two metres a side, so the face towards the player is 1 m nearer than the centre: 19 for
        // a target at 20.
        target.addComponent<BoxCollider>().size = glm::vec3(2);
        target.addComponent<Rigidbody>().isKinematic = true;
        auto& walker = target.addComponent<SplineWalker>();
        walker.Spline = &spline;
        walker.InitialF = 0.5f;
        // Slow enough that the target stays in the line of fire through a test.
        walker.Speed = 0.001f;
        target.setActive(true);
        return walker;
    }

    // Lets the camera settle on the player's eye, then fires one round.
    std::optional<glm::vec3> settleAndFire() {
        scene.run(0.1);
        return gun->fire();
    }

    // Members are destroyed in reverse order, so the folder outlives the world whose preference
    // store was given its path, and the scope ends before its world goes.
    testing::TempFolder folder;
    testing::FightScene scene;
    CurrentWorldScope scope{scene.world};
    GameObject* player = nullptr;
    GameObject* weapons = nullptr;
    GameObject* root = nullptr;
    LevelController* level = nullptr;
    PlaneLevel* plane = nullptr;
    MountedGun* gun = nullptr;
};

TEST_F(PlaneLevelFight, TheCrosshairFollowsTheLevelAndGoesOffWhenTheLevelIsWon) {
    EXPECT_FALSE(gun->crosshairShown);
    plane->setCrosshairShown(true);
    EXPECT_TRUE(gun->crosshairShown);
    EXPECT_TRUE(gun->crosshair->activeSelf());
    // Lowered from two so that the next kill is the winning one.
    level->totalEnemiesCount = 1;
    level->EnemyKilled(nullptr, false);  // the win: the tally finds the crosshair role on the root
    EXPECT_FALSE(gun->crosshairShown);
    EXPECT_FALSE(gun->crosshair->activeSelf());
}

TEST_F(PlaneLevelFight, TheGunStaysSilentWhileItsCrosshairIsHidden) {
    SplineWalker& target = walkedTarget("Truck");
    // A target stands in the line of fire, so the empty result comes from the hidden crosshair and
    // not from a miss.
    EXPECT_FALSE(settleAndFire());
    EXPECT_EQ(level->enemiesKilled, 0);
    EXPECT_TRUE(target.enabled());
}

TEST_F(PlaneLevelFight, AHitOnAWalkedTargetReportsOneKillStopsItsWalkerAndThrowsItDown) {
    SplineWalker& target = walkedTarget("Truck");
    plane->setCrosshairShown(true);
    const auto hit = settleAndFire();
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->z, 19, 0.4f);
    EXPECT_EQ(level->enemiesKilled, 1);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::Kills), 1);
    EXPECT_FALSE(target.enabled());
    // No longer kinematic, so physics can push it and let it fall in the steps below.
    EXPECT_FALSE(target.gameObject().getComponent<Rigidbody>()->isKinematic);
    const glm::vec3 downedAt = target.transform().position();
    scene.run(0.3);
    EXPECT_GT(target.transform().position().z, downedAt.z + 0.5f) << "pushed away from the hit";
    scene.run(2);
    EXPECT_LT(target.transform().position().y, downedAt.y) << "fell from the ridge's height";
    // A second round on the downed target counts nothing more.
    scene.run(0.2);
    gun->fire();
    EXPECT_EQ(level->enemiesKilled, 1);
    // A Ref turns false once its object is destroyed, where the plain reference could no longer be
    // used.
    Ref<GameObject> wreck = &target.gameObject();
    // The runs above took 0.3 + 2 + 0.2 = 2.5 s of the stay; this waits out the rest and 0.1 s
    // more.
    scene.run(gun->downedStayTime - 2.5 + 0.1);
    EXPECT_FALSE(wreck) << "cleared away so it does not shield the targets behind it";
}

TEST_F(PlaneLevelFight, AHitOnATargetWhoseWalkerIsOffReportsNothing) {
    SplineWalker& target = walkedTarget("Parked Truck");
    target.setEnabled(false);
    plane->setCrosshairShown(true);
    // The round does hit, so the zero counts below come from the disabled walker and not from a
    // miss.
    ASSERT_TRUE(settleAndFire());
    EXPECT_EQ(level->enemiesKilled, 0);
    EXPECT_EQ(gun->targetsDowned(), 0);
    EXPECT_TRUE(target.gameObject().getComponent<Rigidbody>()->isKinematic);
}

TEST_F(PlaneLevelFight, HoldingTheTriggerKeepsFiringWithTheOnFootWeaponsPutAway) {
    walkedTarget("Near", 20);
    walkedTarget("Far", 40);
    EXPECT_FALSE(weapons->activeSelf()) << "the on-foot weapons would fire with the same input";
    plane->setCrosshairShown(true);
    scene.run(0.1);
    gun->Trigger(true);
    scene.run(1.0);  // the near target goes down at once; once it is thrown clear, rounds reach the far one
    gun->Trigger(false);
    EXPECT_EQ(level->enemiesKilled, 2);
    root->setActive(false);
    EXPECT_TRUE(weapons->activeSelf()) << "given back when the gun is put away";
}

TEST_F(PlaneLevelFight, ThePlayerRidesTheSeatAndTheLevelKeepsItsObjectsAndTheFogOff) {
    GameObject& seat = scene.world.createObject("Seat", &root->transform());
    seat.transform().setPosition({5, 3, -2});
    gun->seat = &seat.transform();
    GameObject& onFootOnly = scene.world.createObject("On-foot props", &root->transform());
    plane->PlaneLevelObjects = {&onFootOnly};
    auto& sky = scene.world.createObject("Sky").addComponent<RenderSettings>();
    sky.fog = true;
    scene.run(0.1);
    EXPECT_NEAR(glm::distance(player->transform().position(), glm::vec3(5, 3, -2)), 0, 0.05f);
    EXPECT_FALSE(onFootOnly.activeSelf());
    EXPECT_FALSE(sky.fog);
    // Moving the seat and switching the prop on again shows that both rules hold while the level
    // runs, not just once at its start.
    seat.transform().setPosition({8, 3, -2});
    onFootOnly.setActive(true);
    scene.run(0.1);
    EXPECT_NEAR(player->transform().position().x, 8, 0.05f);
    EXPECT_FALSE(onFootOnly.activeSelf()) << "hidden again on the next step";
}

}  // namespace
}  // namespace quarn::game
