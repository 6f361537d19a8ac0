/*
 * Runs soldiers through a real fight scene with navigation and checks that the orders in
 * EnemyRoute move them. RouteScene lays the ground, builds the navigation data and hands out
 * markers, and soldier() places an enemy with its orders. The tests then let the scene run and
 * watch the soldier's position.
 */
#include "game/spawning/enemy_route.h"

#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_outfit.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// An enemy as a level file places it: the outfit first, its orders after.
struct RouteScene : testing::FightScene {
    RouteScene() {
        ground(80);
        buildNav();
    }
    Transform& marker(glm::vec3 at) {
        GameObject& o = world.createObject("Point");
        o.transform().setPosition(at);
        return o.transform();
    }
    GameObject& soldier(glm::vec3 feet, const std::function<void(EnemyRoute&)>& orders) {
        GameObject& o = world.createObject("Soldier", nullptr, false);
        o.transform().setPosition(feet);
        o.addComponent<shooter::NpcOutfit>();
        // The orders are filled in while the object is still inactive, so the route is complete
        // when everything on it wakes together.
        orders(o.addComponent<EnemyRoute>());
        o.setActive(true);
        return o;
    }
};

TEST(EnemyRoute, ASpawnedSoldierHeadsForItsRallyPoint) {
    RouteScene scene;
    Transform& rally = scene.marker({0, 0, 0});
    GameObject& soldier = scene.soldier({0, 0, 30}, [&](EnemyRoute& r) {
        r.rallyPoint = &rally;
        r.run = true;
    });
    // The soldier has to cover at least 28 of the 30 m in 15 s, about 1.9 m/s on average.
    const bool there = scene.run(15, [&] { return glm::distance(soldier.transform().position(), rally.position()) < 2; });
    EXPECT_TRUE(there) << "it stopped at " << soldier.transform().position().z;
}

TEST(EnemyRoute, APatrolWalksRoundItsWaypoints) {
    RouteScene scene;
    Transform& a = scene.marker({10, 0, 0});
    Transform& b = scene.marker({-10, 0, 0});
    GameObject& guard = scene.soldier({0, 0, 5}, [&](EnemyRoute& r) { r.waypoints = {&a, &b}; });
    auto* brain = guard.getComponent<shooter::NpcBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->state, shooter::NpcState::Patrol);
    float east = 0, west = 0;
    scene.run(30, [&] {
        east = std::max(east, guard.transform().position().x);
        west = std::min(west, guard.transform().position().x);
        // Returning false keeps the run going for the full 30 s while the extremes are collected.
        return false;
    });
    // The waypoints lie at x = 10 and x = -10, so a turn may come up to 2 m early; starting from x
    // = 0, both limits are passed only if both points are visited.
    EXPECT_GT(east, 8);
    EXPECT_LT(west, -8);
}

}  // namespace
}  // namespace quarn::game
