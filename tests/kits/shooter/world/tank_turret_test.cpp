/*
 * Places a player behind a tank, lets the scene run for 8 seconds and checks whether the turret
 * found and hit him. One test wires turret and muzzle by hand and covers range and sight; the
 * other leaves both unset and relies on the model's parts. The tank faces +z and the player is at
 * -z, so any hit needs the turret to turn half round.
 */
#include "kits/shooter/world/tank_turret.h"

#include "engine/model/model_renderer.h"
#include "engine/scene/content_folder.h"

#include "tests/support/fight_scene.h"

#include <cmath>

#include <gtest/gtest.h>

namespace quarn::shooter {
namespace {

TEST(TankTurret, FiresItsSharedShellDamageAtAPlayerInRangeAndInSightOnly) {
    struct Case {
        const char* where;
        glm::vec3 player;
        bool wall;
        bool hurt;
    };
    const Case cases[] = {
        {"in the open, behind the tank", {0, 0, -20}, false, true},
        {"beyond its attack range", {0, 0, -40}, false, false},
        {"behind a wall", {0, 0, -20}, true, false},
    };
    for (const Case& c : cases) {
        testing::FightScene scene;
        // The damage belongs to the world rather than to one tank, and each case has a new scene,
        // so it is set every time.
        TankTurret::bulletDamage(scene.world) = 13;
        scene.ground(120);
        // Stands halfway between tank and player, at the same distance as the case that gets hurt,
        // so only the lost sight can make the difference.
        if (c.wall) scene.box("Wall", {0, 1.5f, -10}, {10, 3, 0.5f});
        FPSPlayer& player = scene.player(c.player);
        player.hitPoints = player.maximumHitPoints = 1000;
        GameObject& tank = scene.box("Tank", {0, 1, 0}, {3, 2, 5});
        GameObject& turret = scene.world.createObject("Turret", &tank.transform());
        turret.transform().setLocalPosition({0, 1.3f, 0});
        GameObject& muzzle = scene.world.createObject("Muzzle", &turret.transform());
        muzzle.transform().setLocalPosition({0, 0, 3});
        auto& gun = tank.addComponent<TankTurret>();
        gun.turret = &turret.transform();
        gun.muzzle = &muzzle.transform();
        scene.run(8);
        const float hurt = testing::FightScene::hurt(player);
        EXPECT_EQ(hurt > 0, c.hurt) << c.where;
        // An unhurt player passes too, since 0 leaves no remainder; two shells make 26, which also
        // leaves 0.
        EXPECT_EQ(std::fmod(hurt, 13.0f), 0.0f) << c.where << ": whole shells of the shared damage";
        if (c.hurt) {
            // The stored direction points from the player towards the attacker: the tank is on his
            // +z side.
            EXPECT_GT(player.lastAttackDirection.z, 0.99f) << c.where << ": from the tank";
        }
        if (c.hurt) {
            EXPECT_GT(glm::dot(turret.transform().forward(), glm::vec3(0, 0, -1)), 0.99f) << "it turned round";
            EXPECT_GE(gun.shellsFired(), 2) << c.where << ": a shell every few seconds";
            // Every shell fired has to have hit, and none may still be in flight at this moment.
            EXPECT_EQ(hurt, 13.0f * static_cast<float>(gun.shellsFired())) << c.where;
        }
    }
}

TEST(TankTurret, ATankDrawnFromAModelTurnsTheModelsTurretAndNotItsHull) {
    testing::FightScene scene;
    scene.world.addService<ContentFolder>(ContentFolder{QUARN_SOURCE_DIR "/content"});
    scene.ground(120);
    FPSPlayer& player = scene.player({0, 0, -20});
    player.hitPoints = player.maximumHitPoints = 1000;
    GameObject& tank = scene.world.createObject("Tank", nullptr, false);
    tank.addComponent<ModelRenderer>().model = "tank";
    tank.addComponent<TankTurret>();
    tank.setActive(true);
    scene.run(8);
    Transform* turret = tank.getComponent<ModelRenderer>()->part("turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_GT(glm::dot(turret->forward(), glm::vec3(0, 0, -1)), 0.99f);
    // Without this check, turning the whole tank would satisfy the turret's check as well.
    EXPECT_GT(glm::dot(tank.transform().forward(), glm::vec3(0, 0, 1)), 0.999f) << "the hull stays put";
    EXPECT_GT(testing::FightScene::hurt(player), 0);
}

}  // namespace
}  // namespace quarn::shooter
