/*
 * Runs whole fights between built NPCs and a player, or between two NPCs, and judges them by their
 * outcome. Each test lays the ground, builds the navigation, places the fighters and steps the
 * scene until a condition holds or the time runs out. enemyAt builds, turns, arms and activates an
 * NPC, and returns pointers to its brain and attack for later checks. The navigation is built
 * after the solid geometry and before the NPCs, so that routes take the wall into account.
 */
#include "engine/physics/physics_world.h"
#include "game/mission/npc_attack.h"
#include "game/mission/npc_attack_setup.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/shooter_events.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

using shooter::EnemyType;
using shooter::NpcBrain;
using shooter::NpcState;

struct Enemy {
    GameObject* body;
    NpcBrain* brain;
    NPCAttack* attack;
};

// Places an NPC with its feet at the given point, turned about the vertical axis: 0 looks along
// +z, 90 along +x. It is armed before activation, so the attack component is present when the
// brain wakes.
Enemy enemyAt(testing::FightScene& scene, EnemyType type, glm::vec3 feet, float facingDegrees) {
    GameObject& o = shooter::buildNpc(scene.world, type, feet);
    o.transform().setEulerAngles({0, facingDegrees, 0});
    NPCAttack& attack = armNpc(o, type);
    o.setActive(true);
    return {&o, o.getComponent<NpcBrain>(), &attack};
}

// The player stands 15 m from a soldier, on the far side of a wall 12 m wide; the soldier faces away.
TEST(EnemyBehaviour, AShotBehindAWallBringsTheSoldierRoundItToHurtThePlayerNeverThroughIt) {
    testing::FightScene scene(7);
    scene.ground(80);
    // The wall spans x from -6 to 6 and stands from the ground to 3 m, so the straight line
    // between the two fighters at x = 0 is closed.
    GameObject& wall = scene.box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    scene.buildNav();
    shooter::FPSPlayer& player = scene.player({0, 0, 10});
    const Enemy soldier = enemyAt(scene, EnemyType::Soldier, {0, 0, -5}, 180);

    scene.run(2);
    EXPECT_EQ(soldier.brain->state, NpcState::Idle) << "it neither sees nor hears the player yet";
    const glm::vec3 muzzle = player.transform().position() + glm::vec3(0, 1.5f, 0);
    // The alert is checked straight after this call with no frame in between, so the brain has to
    // react inside the event itself.
    shooter::ShooterEvents::of(scene.world).noises.invoke(muzzle, 60, &player.transform());
    EXPECT_EQ(soldier.brain->state, NpcState::Alert);

    float widest = 0;
    // Starting from the present value keeps whatever the attack holds before the first shot from
    // counting as one.
    float lastShot = soldier.attack->shootStartTime;
    int shotsSeen = 0;
    // The condition doubles as an observer: on each step it records how far the soldier strayed
    // sideways and inspects new shots before it tests for damage.
    const bool hurt = scene.run(20, [&] {
        widest = std::max(widest, std::abs(soldier.body->transform().position().x));
        if (soldier.attack->shootStartTime != lastShot) {
            lastShot = soldier.attack->shootStartTime;
            ++shotsSeen;
            const glm::vec3 eye = soldier.attack->rayOrigin;
            const glm::vec3 toPlayer = muzzle - eye;
            // The ray is cut to the distance to the player, so nothing beyond the player counts as
            // blocking, and the mask limits it to the world layer.
            const auto blocked = scene.physics->raycast(eye, glm::normalize(toPlayer), glm::length(toPlayer),
                                                        layerBit(shooter::layers::World));
            EXPECT_FALSE(blocked && blocked->object.get() == &wall) << "a shot fired with the wall in the way";
        }
        return player.hitPoints < player.maximumHitPoints;
    });
    ASSERT_TRUE(hurt) << "the player was not hurt within 20 s; the soldier is at "
                      << soldier.body->transform().position().x << ", " << soldier.body->transform().position().z;
    // The wall's end is at |x| = 6, so a larger value means the soldier passed it on one side.
    EXPECT_GT(widest, 6.0f) << "it walked round the end of the wall";
    EXPECT_GT(shotsSeen, 0);
    EXPECT_EQ(scene.problems, std::vector<std::string>{});
    // Height is dropped so that the comparison is about compass direction; a dot product above
    // 0.99 allows roughly 8 degrees of error.
    glm::vec3 towardsSoldier = soldier.body->transform().position() - player.transform().position();
    towardsSoldier.y = 0;
    EXPECT_GT(glm::dot(player.lastAttackDirection, glm::normalize(towardsSoldier)), 0.99f) << "hurt by the soldier";
    EXPECT_FALSE(player.lastHurtWasMelee);
    // The run stops at the first step in which health drops, so the total still equals a single
    // shot's damage, expected between 5 and 10.
    EXPECT_GE(testing::FightScene::hurt(player), 5.0f) << "one shot";
    EXPECT_LE(testing::FightScene::hurt(player), 10.0f) << "one shot";
}

// The dog starts about 18.2 m away, looking towards the player with nothing between them, and has
// 10 s to arrive. As the run ends on the first loss of health, the damage range of 10 to 20 covers
// one bite.
TEST(EnemyBehaviour, ADogRunsToThePlayerAndBites) {
    testing::FightScene scene(3);
    scene.ground(80);
    scene.buildNav();
    shooter::FPSPlayer& player = scene.player({0, 0, 0});
    const Enemy dog = enemyAt(scene, EnemyType::Dog, {3, 0, -18}, 0);
    const bool bitten = scene.run(10, [&] { return player.hitPoints < player.maximumHitPoints; });
    ASSERT_TRUE(bitten) << "the dog is at " << dog.body->transform().position().x << ", "
                        << dog.body->transform().position().z;
    EXPECT_LT(glm::distance(dog.body->transform().position(), player.transform().position()), 2.5f);
    EXPECT_TRUE(player.lastHurtWasMelee);
    EXPECT_GE(testing::FightScene::hurt(player), 10.0f) << "one bite";
    EXPECT_LE(testing::FightScene::hurt(player), 20.0f) << "one bite";
}

TEST(EnemyBehaviour, InAMatchBotsFightEachOtherUntilOneFalls) {
    testing::FightScene scene(5);
    scene.ground(80);
    scene.buildNav();
    std::vector<shooter::DeathReport> deaths;
    shooter::ShooterEvents::of(scene.world).deaths.subscribe([&](const shooter::DeathReport& d) { deaths.push_back(d); });
    const Enemy red = enemyAt(scene, EnemyType::Soldier, {-8, 0, 0}, 90);
    const Enemy blue = enemyAt(scene, EnemyType::Soldier, {8, 0, 0}, 270);
    // The list copies the Enemy structs, but the copies hold the same brain pointers, so the flag
    // reaches the real NPCs.
    for (const Enemy& e : {red, blue}) e.brain->fightsBots = true;
    scene.run(2);
    EXPECT_EQ(red.brain->targetBrain.get(), blue.brain);
    EXPECT_EQ(blue.brain->targetBrain.get(), red.brain);
    ASSERT_TRUE(scene.run(60, [&] { return !deaths.empty(); })) << "nobody fell in a minute";
    // The extra second gives the survivor time to drop its target, and the count after it shows
    // that no second death was reported.
    scene.run(1);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_FALSE(deaths[0].killedByPlayer);
    const Enemy& fallen = deaths[0].victim == &red.body->transform() ? red : blue;
    // Fallen is a reference to red or blue and not a copy, so comparing addresses tells which one
    // is left.
    const Enemy& standing = &fallen == &red ? blue : red;
    EXPECT_EQ(deaths[0].attackerName, standing.brain->npcName);
    EXPECT_EQ(deaths[0].victimName, fallen.brain->npcName);
    EXPECT_TRUE(standing.attack->doneShooting) << "no burst at a fallen bot";
    EXPECT_NE(standing.brain->state, NpcState::Attack);
}

}  // namespace
}  // namespace quarn::game
