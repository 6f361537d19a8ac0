/*
 * Tests the plane level's gun in a scene built in code, so that distances, speeds and heat are
 * known. The fixture puts the player at the origin and wires a level root with its tally, a
 * PlaneLevel and a WeaponLauncher with two weapons, and then activates it. Tests add targets in
 * the line of fire, show the crosshair, without which the gun won't fire, let the camera settle
 * and shoot. A hit on a target with an enabled walker goes to the level's tally and brings the
 * target down; other objects get ordinary damage. The last tests cover what the level does to the
 * player, the on-foot weapons and the scene.
 */
#include "engine/physics/rigidbody.h"
#include "engine/render/render_settings.h"
#include "engine/prefs/preference_store.h"
#include "game/launcher/plane_level.h"
#include "game/mission/level_controller.h"
#include "game/scenery/spline_walker.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/launcher/weapon_launcher.h"
#include "kits/shooter/damage/damage_info.h"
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
        // The root stays inactive until the gun, its weapons and the crosshair are connected, so
        // no component starts with half of them unset.
        root = &scene.world.createObject("Level 09", nullptr, false);
        level = &root->addComponent<LevelController>();
        // A win hides the crosshair and so silences the gun; with a total of two, one kill doesn't
        // end the fight.
        level->totalEnemiesCount = 2;
        plane = &root->addComponent<PlaneLevel>();
        GameObject& gunObject = scene.world.createObject("Gun", &root->transform());
        GameObject& cannon = scene.world.createObject("Cannon", &gunObject.transform());
        cannon.addComponent<launcher::LauncherWeapon>();
        GameObject& rockets = scene.world.createObject("Rockets", &gunObject.transform());
        auto& pod = rockets.addComponent<launcher::LauncherWeapon>();
        pod.shot = launcher::ShotKind::Projectile;
        pod.projectileSpeed = 100;
        gun = &gunObject.addComponent<launcher::WeaponLauncher>();
        // The order matters: tests reach the cannon, which fires the instant round, as weapon 0
        // and the rockets as weapon 1.
        gun->weapons = {cannon.getComponent<launcher::LauncherWeapon>(), &pod};
        gun->crosshair = &scene.world.createObject("Crosshair", &gunObject.transform());
        plane->weaponLauncher = gun;
        root->setActive(true);
    }
    // Clears the static instance before the world that holds the controller is destroyed.
    ~PlaneLevelFight() override { LevelController::instance.reset(); }

    // A crate walked along a path across the line of fire, standing in the middle of it.
    SplineWalker& walkedTarget(const char* name, float z = 20) {
        GameObject& path = scene.world.createObject(std::string(name) + " Path", &root->transform());
        auto& spline = path.addComponent<spline::Spline>();
        // The path runs from x = -30 to 30, so starting at the fraction 0.5 puts the target at x =
        // 0, straight ahead of the player. The speed is so low that it practically stays there
        // while still counting as walking.
        spline.points = {{-30, 2.5f, z}, {30, 2.5f, z}};
        GameObject& target = scene.world.createObject(name, &root->transform(), false);
        target.transform().setPosition({0, 2.5f, z});
        target.addComponent<BoxCollider>().size = glm::vec3(2);
        // Kinematic, so gravity doesn't pull it down from 2.5 m while it walks; a hit has to turn
        // this off before the target can fall.
        target.addComponent<Rigidbody>().isKinematic = true;
        auto& walker = target.addComponent<SplineWalker>();
        walker.Spline = &spline;
        walker.InitialF = 0.5f;
        walker.Speed = 0.001f;
        target.setActive(true);
        return walker;
    }

    // Lets the camera settle on the player's eye, then fires one round.
    bool settleAndFire() {
        scene.run(0.1);
        return gun->fire();
    }

    testing::TempFolder folder;
    testing::FightScene scene;
    CurrentWorldScope scope{scene.world};
    GameObject* player = nullptr;
    GameObject* weapons = nullptr;
    GameObject* root = nullptr;
    LevelController* level = nullptr;
    PlaneLevel* plane = nullptr;
    launcher::WeaponLauncher* gun = nullptr;
};

TEST_F(PlaneLevelFight, TheCrosshairFollowsTheLevelAndGoesOffWhenTheLevelIsWon) {
    EXPECT_FALSE(gun->showCrosshair);
    plane->setCrosshairShown(true);
    EXPECT_TRUE(gun->showCrosshair);
    EXPECT_TRUE(gun->crosshair->activeSelf());
    // One kill is now enough to win.
    level->totalEnemiesCount = 1;
    level->EnemyKilled(nullptr, false);  // the win: the tally finds the crosshair role on the root
    EXPECT_FALSE(gun->showCrosshair);
    EXPECT_FALSE(gun->crosshair->activeSelf());
}

TEST_F(PlaneLevelFight, TheGunStaysSilentWhileItsCrosshairIsHidden) {
    SplineWalker& target = walkedTarget("Truck");
    // The target is in the line of fire, so a shot that went off would be seen in the tally and
    // the walker.
    EXPECT_FALSE(settleAndFire());
    EXPECT_EQ(level->enemiesKilled, 0);
    EXPECT_TRUE(target.enabled());
}

TEST_F(PlaneLevelFight, AHitOnAWalkedTargetReportsOneKillStopsItsWalkerAndThrowsItDown) {
    SplineWalker& target = walkedTarget("Truck");
    plane->setCrosshairShown(true);
    ASSERT_TRUE(settleAndFire());
    EXPECT_EQ(level->enemiesKilled, 1);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(PlayerStat::Kills), 1);
    EXPECT_FALSE(target.enabled());
    EXPECT_FALSE(target.gameObject().getComponent<Rigidbody>()->isKinematic);
    const glm::vec3 downedAt = target.transform().position();
    scene.run(0.3);
    // The shot travels along +z, so being thrown away from the player means a growing z.
    EXPECT_GT(target.transform().position().z, downedAt.z + 0.5f) << "pushed away from the hit";
    scene.run(2);
    EXPECT_LT(target.transform().position().y, downedAt.y) << "fell from the ridge's height";
    // A second round on the downed target counts nothing more.
    scene.run(0.2);
    gun->fire();
    EXPECT_EQ(level->enemiesKilled, 1);
    // This reference turns false once the object is destroyed, so it can be checked after the
    // target itself is gone.
    Ref<GameObject> wreck = &target.gameObject();
    // The runs since the hit add up to 0.3 + 2 + 0.2 = 2.5 seconds. Taking them off the stay time
    // and adding 0.1 ends just after the wreck is due to be removed.
    scene.run(gun->downedStayTime - 2.5 + 0.1);
    EXPECT_FALSE(wreck) << "cleared away so it does not shield the targets behind it";
}

// Both shot kinds, the instant round and the flying rocket, report a walked target once and stop it.
TEST_F(PlaneLevelFight, EachWeaponsShotReportsAWalkedTargetOnceAndStopsItsWalker) {
    for (int weapon : {0, 1}) {
        SCOPED_TRACE(weapon);
        SplineWalker& target = walkedTarget(weapon == 0 ? "Truck" : "Jeep", 20 + 10 * weapon);
        // Each pass starts from the cannon, and the rockets are reached through NextWeapon as in
        // play.
        gun->currentWeapon = 0;
        if (weapon == 1) gun->NextWeapon();
        ASSERT_EQ(gun->current(), gun->weapons[weapon].get());
        plane->setCrosshairShown(true);
        const int before = level->enemiesKilled;
        ASSERT_TRUE(settleAndFire());
        // The jeep stands 30 m away, which takes a rocket about 0.3 seconds at 100 m/s; the
        // cannon's hit has already landed.
        scene.run(0.5);  // the rocket's flight
        EXPECT_EQ(level->enemiesKilled, before + 1);
        EXPECT_FALSE(target.enabled());
        scene.run(0.6);
        gun->fire();
        scene.run(0.5);
        EXPECT_EQ(level->enemiesKilled, before + 1) << "a downed target counts once";
        // The truck at 20 m would otherwise block the line to the jeep at 30 m in the next pass.
        scene.world.destroy(target.gameObject());
        scene.run(0.1);
    }
}

// Whatever is not a walked target takes the weapon's damage through the one damage path.
struct HurtLog : Component, shooter::DamageReceiver {
    // Keeps every report in order, so a test can tell which shot did what and that a refused shot
    // did nothing.
    std::vector<shooter::DamageInfo> taken;
    void ApplyDamage(const shooter::DamageInfo& damage) override { taken.push_back(damage); }
};

TEST_F(PlaneLevelFight, OtherHitsTakeTheWeaponsDamageAndShotsWaitForHeatAndReload) {
    GameObject& crate = scene.world.createObject("Crate", &root->transform());
    crate.transform().setPosition({0, 1.5f, 20});
    crate.addComponent<BoxCollider>().size = glm::vec3(2);
    auto& log = crate.addComponent<HurtLog>();
    launcher::LauncherWeapon& cannon = *gun->weapons[0];
    cannon.fireRate = 0.05f;
    // Each shot adds 0.6 and cooling takes off 1 a second. The second shot, 0.1 seconds after the
    // first, brings the heat to about 1.1, which locks the cannon; the next try, another 0.1
    // seconds later, is still refused.
    cannon.heatPerShot = 0.6f;
    cannon.coolingRate = 1;
    launcher::LauncherWeapon& pod = *gun->weapons[1];
    // With a single round in the clip, one rocket empties it and starts the one-second reload.
    pod.clipSize = 1;
    pod.reloadTime = 1;
    plane->setCrosshairShown(true);
    ASSERT_TRUE(settleAndFire());
    ASSERT_EQ(log.taken.size(), 1u);
    EXPECT_EQ(log.taken[0].amount, cannon.damage);
    EXPECT_TRUE(log.taken[0].byPlayer);
    EXPECT_EQ(log.taken[0].means, shooter::MeansOfDeath::Shot);
    EXPECT_GT(cannon.kick(), 0) << "kicked back";
    ASSERT_TRUE(settleAndFire());
    EXPECT_TRUE(cannon.overheated());
    EXPECT_FALSE(settleAndFire()) << "locked while hot";
    scene.run(1.0);
    EXPECT_FALSE(cannon.overheated());
    EXPECT_EQ(cannon.kick(), 0) << "sprung back";
    gun->NextWeapon();
    pod.awake();  // the clip fills when the pod is first shown
    ASSERT_TRUE(settleAndFire());
    scene.run(0.5);
    // Two cannon rounds and one rocket. The shot refused while hot left no entry, so the rocket's
    // is at index 2.
    ASSERT_EQ(log.taken.size(), 3u);
    EXPECT_EQ(log.taken[2].means, shooter::MeansOfDeath::Shell);
    EXPECT_TRUE(pod.reloading());
    EXPECT_FALSE(gun->fire());
    // Half a second of the reload has already passed, so this makes 1.1 seconds and completes it.
    scene.run(0.6);
    EXPECT_TRUE(gun->fire()) << "reloaded";
}

// The walker decides whether a hit object is a target. With it off, the shot still fires, but
// nothing is counted and the body stays kinematic.
TEST_F(PlaneLevelFight, AHitOnATargetWhoseWalkerIsOffReportsNothing) {
    SplineWalker& target = walkedTarget("Parked Truck");
    target.setEnabled(false);
    plane->setCrosshairShown(true);
    ASSERT_TRUE(settleAndFire());
    EXPECT_EQ(level->enemiesKilled, 0);
    EXPECT_EQ(gun->targetsDowned(), 0);
    EXPECT_TRUE(target.gameObject().getComponent<Rigidbody>()->isKinematic);
}

TEST_F(PlaneLevelFight, HoldingTheTriggerKeepsFiringWithTheOnFootWeaponsPutAway) {
    walkedTarget("Near", 20);
    walkedTarget("Far", 40);
    // The weapons were put away when the fixture activated the level, before the crosshair was
    // shown.
    EXPECT_FALSE(weapons->activeSelf()) << "the on-foot weapons would fire with the same input";
    plane->setCrosshairShown(true);
    scene.run(0.1);
    // The trigger is held over many frames, so the gun must repeat by itself; both targets stand
    // in one line, the far one behind the near.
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
    // The seat, this list and the fog are all set after the level became active. The checks can
    // pass only if the level applies them while it runs, not just once at its start.
    plane->PlaneLevelObjects = {&onFootOnly};
    auto& sky = scene.world.createObject("Sky").addComponent<RenderSettings>();
    sky.fog = true;
    scene.run(0.1);
    EXPECT_NEAR(glm::distance(player->transform().position(), glm::vec3(5, 3, -2)), 0, 0.05f);
    EXPECT_FALSE(onFootOnly.activeSelf());
    EXPECT_FALSE(sky.fog);
    // A moved seat must carry the player along, as the plane's deck would.
    seat.transform().setPosition({8, 3, -2});
    onFootOnly.setActive(true);
    scene.run(0.1);
    EXPECT_NEAR(player->transform().position().x, 8, 0.05f);
    EXPECT_FALSE(onFootOnly.activeSelf()) << "hidden again on the next step";
}

}  // namespace
}  // namespace quarn::game
