#include "kits/shooter/world/tank_turret.h"

#include "tests/support/fight_scene.h"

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
    const int sharedDamage = TankTurret::bulletDamage;
    TankTurret::bulletDamage = 13;
    for (const Case& c : cases) {
        testing::FightScene scene;
        scene.ground(120);
        if (c.wall) scene.box("Wall", {0, 1.5f, -10}, {10, 3, 0.5f});
        testing::StandInPlayer& player = scene.player(c.player);
        GameObject& tank = scene.box("Tank", {0, 1, 0}, {3, 2, 5});
        GameObject& turret = scene.world.createObject("Turret", &tank.transform());
        turret.transform().setLocalPosition({0, 1.3f, 0});
        GameObject& muzzle = scene.world.createObject("Muzzle", &turret.transform());
        muzzle.transform().setLocalPosition({0, 0, 3});
        auto& gun = tank.addComponent<TankTurret>();
        gun.turret = &turret.transform();
        gun.muzzle = &muzzle.transform();
        scene.run(8);
        EXPECT_EQ(!player.hurts.empty(), c.hurt) << c.where;
        for (const testing::Hurt& h : player.hurts) {
            EXPECT_EQ(h.amount, 13.0f) << c.where;
            EXPECT_EQ(h.attacker, &tank.transform()) << c.where;
        }
        if (c.hurt) {
            EXPECT_GT(glm::dot(turret.transform().forward(), glm::vec3(0, 0, -1)), 0.99f) << "it turned round";
            EXPECT_GE(gun.shellsFired(), 2) << c.where << ": a shell every few seconds";
        }
    }
    TankTurret::bulletDamage = sharedDamage;
}

}  // namespace
}  // namespace quarn::shooter
