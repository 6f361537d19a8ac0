/*
 * Moves a trigger volume over spawn points and away again, and checks that the enemy waiting under
 * each tagged point is switched on and off with it. ProximityScene carries the volume on a
 * kinematic body that starts far from the points, spawnPoint() makes the small tagged colliders,
 * and soldierAt() hangs an inactive soldier below one. moveVolume() is what drives each test: it
 * shifts the volume and runs the scene long enough for the contact to be noticed.
 */
#include "game/spawning/on_trigger_npc_activator.h"

#include "engine/physics/rigidbody.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/npc/npc_builder.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

constexpr glm::vec3 kSpawnPoint{10, 0, 10};
constexpr glm::vec3 kAway{-20, 0, -20};

// A proximity volume carried on a kinematic body (as a player would carry it) and spawn points on the
// ground: a collider tagged "npcSpawn" whose first child is a waiting soldier.
struct ProximityScene : testing::FightScene {
    GameObject* volume = nullptr;

    ProximityScene() {
        ground(80);
        buildNav();
        volume = &world.createObject("Proximity", nullptr, false);
        volume->transform().setPosition(kAway);
        auto& box = volume->addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {8, 4, 8};
        auto& body = volume->addComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        volume->addComponent<OnTriggerNpcActivator>();
        volume->setActive(true);
    }
    GameObject& spawnPoint(glm::vec3 at, const char* tag = "npcSpawn") {
        GameObject& point = world.createObject("Spawn point", nullptr, false);
        point.tag = tag;
        // The collider sits 1 m above the ground, and soldierAt() takes that metre off again so
        // that the soldier's feet are on the ground.
        point.transform().setPosition(at + glm::vec3(0, 1, 0));
        auto& box = point.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(0.5f);
        point.setActive(true);
        return point;
    }
    GameObject& soldierAt(GameObject& point) {
        // Passing the point as parent makes the soldier its child; it is the first one as long as
        // nothing else was attached before.
        return shooter::buildNpc(world, shooter::EnemyType::Soldier, point.transform().position() - glm::vec3(0, 1, 0),
                                 {}, &point.transform());
    }
    void moveVolume(glm::vec3 to) {
        volume->transform().setPosition(to + glm::vec3(0, 1, 0));
        // The contact comes from the physics simulation, so the move has no effect on the enemies
        // until some frames have passed.
        run(0.1);
    }
};

TEST(OnTriggerNpcActivator, ASpawnPointComingAndGoingTwiceWakesAndStopsItsEnemyKeepingItsState) {
    ProximityScene scene;
    GameObject& point = scene.spawnPoint(kSpawnPoint);
    GameObject& soldier = scene.soldierAt(point);
    scene.run(0.1);
    ASSERT_FALSE(soldier.activeSelf());

    scene.moveVolume(kSpawnPoint);
    ASSERT_TRUE(soldier.activeSelf());
    auto* damage = soldier.getComponent<shooter::CharacterDamage>();
    ASSERT_NE(damage, nullptr);
    // An odd health value marks this particular soldier: a rebuilt or reset one would not come
    // back with 37.
    damage->hitPoints = 37;
    const glm::vec3 place = soldier.transform().position();

    scene.moveVolume(kAway);
    EXPECT_FALSE(soldier.activeSelf());
    scene.moveVolume(kSpawnPoint);
    EXPECT_TRUE(soldier.activeSelf()) << "the second coming";
    EXPECT_EQ(damage->hitPoints, 37) << "the same enemy, as hurt as it was";
    EXPECT_LT(glm::distance(soldier.transform().position(), place), 0.5f);
    scene.moveVolume(kAway);
    EXPECT_FALSE(soldier.activeSelf()) << "the second going";
    EXPECT_EQ(soldier.getComponent<shooter::CharacterDamage>(), damage);
}

TEST(OnTriggerNpcActivator, OnlyTheFirstChildOfATaggedSpawnPointIsSwitched) {
    ProximityScene scene;
    // The volume is 8 m wide, so over the spawn point at x = 10 it reaches x = 14 and touches this
    // childless point too.
    GameObject& empty = scene.spawnPoint({14, 0, 10});  // no enemy: ignored
    GameObject& point = scene.spawnPoint(kSpawnPoint);
    GameObject& first = scene.soldierAt(point);
    GameObject& second = scene.world.createObject("Second", &point.transform(), false);
    // This point lies on the volume's edge at z = 6, so its tag and not its distance must be what
    // keeps its soldier asleep.
    GameObject& untagged = scene.spawnPoint({10, 0, 6}, "Untagged");
    GameObject& bystander = scene.soldierAt(untagged);
    scene.moveVolume(kSpawnPoint);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_FALSE(bystander.activeSelf()) << "only spawn points are seen";
    EXPECT_TRUE(empty.activeSelf());
    // The childless point must also be passed over without a problem being recorded.
    EXPECT_TRUE(scene.problems.empty());
}

}  // namespace
}  // namespace quarn::game
