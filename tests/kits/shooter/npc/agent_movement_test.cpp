// A fighter's legs on the navigation mesh follow its command record and nothing else: orders,
// their pace, stopping, aiming and turning, written by the test as a brain would write them.
#include "engine/nav/nav_mesh_agent.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/npc/agent_movement.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::shooter {
namespace {

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
float yawOf(const Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }

TEST(AgentMovement, TheLegsFollowTheRecordsOrdersPaceStopsAndTurns) {
    testing::FightScene scene;
    scene.ground(120);
    scene.buildNav();
    GameObject& fighter = buildNpc(scene.world, EnemyType::Soldier, {0, 0, 0});
    fighter.setActive(true);
    fighter.getComponent<NpcBrain>()->setEnabled(false);  // the test writes the record
    auto& record = *fighter.getComponent<FighterCommand>();
    auto& legs = *fighter.getComponent<AgentMovement>();
    auto& agent = *fighter.getComponent<NavMeshAgent>();
    const auto order = [&](glm::vec3 point, bool run) {
        record.moveToPoint = true;
        record.movePoint = point;
        record.sprintHold = run;
        ++record.moveOrder;
    };

    order({10, 0, 0}, false);
    scene.run(testing::FightScene::kFrame);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.destination(), glm::vec3(10, 0, 0));
    EXPECT_EQ(agent.speed, legs.walkSpeed);
    ASSERT_TRUE(scene.run(15, [&] { return flatDistance(fighter.transform().position(), {10, 0, 0}) < 0.5f; }));
    EXPECT_NEAR(yawOf(fighter.transform()), 90, 10) << "it faces the way it walked";

    order({10, 0, 12}, true);
    scene.run(1);
    EXPECT_EQ(agent.speed, legs.runSpeed);
    EXPECT_GT(glm::length(agent.velocity()), legs.walkSpeed) << "it runs";

    record.moveToPoint = false;
    scene.run(testing::FightScene::kFrame);
    EXPECT_FALSE(agent.hasPath()) << "the order is called off";
    const glm::vec3 stopped = fighter.transform().position();
    scene.run(2);
    EXPECT_LT(flatDistance(fighter.transform().position(), stopped), 1.5f) << "it comes to a halt";

    // Aiming, it keeps its facing while it walks; lookX turns it by that many degrees.
    record.zoomHold = true;
    const float facing = yawOf(fighter.transform());
    order({-10, 0, 12}, false);
    scene.run(2);
    EXPECT_FALSE(agent.updateRotation);
    EXPECT_NEAR(yawOf(fighter.transform()), facing, 1) << "aiming, it walks without turning";
    record.lookX = 30;
    scene.run(testing::FightScene::kFrame);
    record.lookX = 0;
    scene.run(testing::FightScene::kFrame);
    EXPECT_NEAR(std::remainder(yawOf(fighter.transform()) - facing, 360.0f), 30, 0.5f) << "turned once, by lookX";

    // An agent sent by someone else is left alone while the record gives no new order.
    agent.setDestination({0, 0, 30});
    scene.run(0.5);
    EXPECT_EQ(agent.destination(), glm::vec3(0, 0, 30));
    EXPECT_FALSE(legs.canHeadFor({0, 40, 0})) << "no mesh near a point high in the air";
}

// Sent onto the very spot where the player stands, walking or running, a fighter stops a body's
// width away and stays there: it never walks into the player.
TEST(AgentMovement, AFighterSentOntoThePlayerKeepsABodysDistance) {
    testing::FightScene scene;
    scene.ground(120);
    scene.buildNav();
    FPSPlayer& player = scene.player({0, 0, 0});
    const float touching = player.gameObject().getComponent<FPSMovement>()->radius;
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "running" : "walking");
        GameObject& fighter = buildNpc(scene.world, EnemyType::Soldier, {run ? -8.0f : 8.0f, 0, 3});
        fighter.setActive(true);
        fighter.getComponent<NpcBrain>()->setEnabled(false);  // the test writes the record
        auto& record = *fighter.getComponent<FighterCommand>();
        const float gap = touching + fighter.getComponent<NavMeshAgent>()->radius;
        record.moveToPoint = true;
        record.movePoint = player.transform().position();
        record.sprintHold = run;
        ++record.moveOrder;
        float closest = 1e9f;
        scene.run(6, [&] {
            closest = std::min(closest, flatDistance(fighter.transform().position(), player.transform().position()));
            return false;
        });
        EXPECT_GT(closest, gap - 0.02f) << "never inside the player's body";
        EXPECT_LT(flatDistance(fighter.transform().position(), player.transform().position()), gap + 0.6f)
            << "it came as close as bodies let it";
        scene.world.destroy(fighter);
        scene.run(testing::FightScene::kFrame);
    }
}

}  // namespace
}  // namespace quarn::shooter
