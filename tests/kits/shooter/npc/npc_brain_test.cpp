/*
 * Exercises a soldier's brain from outside: what it sees, hears and feels, how often it thinks,
 * and how the registry finds and directs it. Tests place soldiers and a player, run the scene long
 * enough for thinking to happen, then read the brain's state and target. Sight tests build a new
 * scene for each case, while the others share the fixture's ground and wall. Tests that send
 * soldiers walking build the navigation mesh first.
 */
#include "kits/shooter/npc/agent_movement.h"
#include "kits/shooter/npc/npc_brain.h"

#include "kits/shooter/damage/character_damage.h"

#include "engine/nav/nav_mesh_agent.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/npc/sight_budget.h"
#include "kits/shooter/shooter_events.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

#include <map>

namespace quarn::shooter {
namespace {

class Brains : public ::testing::Test {
protected:
    Brains() {
        scene.ground(120);
        scene.box("Wall", {0, 1.5f, 10}, {8, 3, 0.5f});
    }
    // The facing is set before the object is activated, so the brain never runs a frame looking
    // the wrong way.
    NpcBrain& npc(glm::vec3 at, float facingDegrees = 0) {
        GameObject& o = buildNpc(scene.world, EnemyType::Soldier, at);
        o.transform().setEulerAngles({0, facingDegrees, 0});
        o.setActive(true);
        return *o.getComponent<NpcBrain>();
    }
    testing::FightScene scene;
};

// A soldier at the origin looking down +z; a wall stands 10 m in front of it.
TEST(BrainSight, ItSeesInsideItsConeAndRangeAndNeverThroughAWall) {
    struct Case {
        const char* where;
        glm::vec3 player;
        bool seen;
    };
    // The open spot (6, 8) is 10 m away and about 37 degrees off the view, in front of the wall's
    // near face at z = 9.75. The spot (10, 2) is about as far but some 79 degrees off, so there
    // the angle decides.
    const Case cases[] = {
        {"in front, in the open", {6, 0, 8}, true},
        {"behind the wall", {0, 0, 14}, false},
        {"behind its back", {0, 0, -10}, false},
        {"at its back but within reach of its senses", {0, 0, -2.5f}, true},
        {"off to the side, outside the cone", {10, 0, 2}, false},
        {"in front beyond its sight range", {20, 0, 70}, false},
    };
    for (const Case& c : cases) {
        testing::FightScene fresh;
        fresh.ground(200);
        fresh.box("Wall", {0, 1.5f, 10}, {8, 3, 0.5f});
        FPSPlayer& player = fresh.player(c.player);
        GameObject& o = buildNpc(fresh.world, EnemyType::Soldier, {0, 0, 0});
        o.setActive(true);
        NpcBrain& brain = *o.getComponent<NpcBrain>();
        // At four thoughts a second, 0.6 s gives the brain at least two chances to look.
        fresh.run(0.6);
        EXPECT_EQ(brain.target.get() == &player.transform(), c.seen) << c.where;
        EXPECT_EQ(brain.state == NpcState::Attack || brain.state == NpcState::Chase, c.seen) << c.where;
        if (c.seen) {
            EXPECT_EQ(brain.lastVisibleTargetPosition, c.player) << c.where;
        }
    }
}

// Behind the end of the wall, the player's body is hidden from a soldier off to the side; leaning
// out puts the lean collider in its sight, and that is what it targets.
TEST(BrainSight, APlayerLeaningOutFromCoverIsSeenByTheLeanCollider) {
    for (bool leaning : {false, true}) {
        testing::FightScene scene;
        scene.ground(80);
        scene.box("Wall", {0, 1.5f, 10}, {8, 3, 0.5f});
        // The wall ends at x = 4, with its far face at z = 10.25. From the soldier at (6, 0), a
        // point at z = 11 comes into view only once its x passes about 3.85, so the body's centre
        // at 3.5 is covered and a lean of some 0.35 m clears the corner.
        FPSPlayer& player = scene.player({3.5f, 0, 11});
        player.gameObject().getComponent<testing::Controls>()->leanRightHold = leaning;
        GameObject& o = buildNpc(scene.world, EnemyType::Soldier, {6, 0, 0});
        o.setActive(true);
        NpcBrain& brain = *o.getComponent<NpcBrain>();
        scene.run(0.8);
        Transform* lean = player.transform().find("Lean");
        // The target is the Lean child's own transform, not the player's root.
        EXPECT_EQ(brain.target.get(), leaning ? lean : nullptr) << (leaning ? "leaning" : "upright");
        EXPECT_EQ(brain.state == NpcState::Attack, leaning);
    }
}

TEST_F(Brains, ShotsAndStepsInsideItsHearingRangeAlertIt) {
    struct Case {
        const char* what;
        float distance;
        float reach;
        bool alerted;
    };
    // Two limits apply. The shot at 25 m is within its 60 m reach yet goes unheard, so the brain's
    // own hearing range counts; the step at 15 m fails because its reach is just 5 m.
    const Case cases[] = {
        {"a shot at 15 m", 15, 60, true},
        {"a shot at 25 m", 25, 60, false},
        {"a step at 3 m", 3, 5, true},
        {"a step at 15 m", 15, 5, false},
    };
    for (const Case& c : cases) {
        NpcBrain& brain = npc({-40, 0, -40}, 180);
        scene.run(0.1);
        // The noise comes from behind the soldier and no player exists, so sight can't cause the
        // alert. The state is read with no frame in between, so the subscriber has to react inside
        // this call.
        ShooterEvents::of(scene.world).noises.invoke(glm::vec3(-40, 0, -40 + c.distance), c.reach, nullptr);
        EXPECT_EQ(brain.state == NpcState::Alert, c.alerted) << c.what;
        scene.world.destroy(brain.gameObject());
        scene.run(0.1);
    }
}

TEST_F(Brains, AHurtFromBehindTurnsItOnTheAttacker) {
    scene.buildNav();
    FPSPlayer& player = scene.player({-30, 0, -10});
    NpcBrain& brain = npc({-30, 0, 5});  // looking away down +z, the player 15 m behind it
    scene.run(1);
    // Shows that the player went unnoticed at 15 m behind, so the alert below comes from the hurt
    // alone.
    EXPECT_EQ(brain.state, NpcState::Idle);
    DamageInfo shot;
    shot.amount = 10;
    shot.byPlayer = true;
    shot.attacker = &player.transform();
    brain.gameObject().getComponent<CharacterDamage>()->ApplyDamage(shot);
    EXPECT_EQ(brain.state, NpcState::Alert);
    EXPECT_TRUE(scene.run(3, [&] { return brain.target.get() == &player.transform(); })) << "it turned and saw the player";
}

TEST_F(Brains, ThinkingIsStaggeredAndSightRaysKeepToTheirBudget) {
    scene.player({0, 0, 0});
    SightBudget& budget = SightBudget::of(scene.world);
    budget.raysPerFrame = 6;
    std::vector<NpcBrain*> crowd;
    // The row runs from x = -25 to 23.75, facing the player, who is at most about 39 m away.
    for (int i = 0; i < 40; ++i) crowd.push_back(&npc({-25.0f + 1.25f * i, 0, -30}));
    // Lets the staggered first thoughts pass before counting starts.
    scene.run(0.5);
    const std::int64_t before = budget.raysCast();
    std::map<int, int> raysPerFrame;
    for (int f = 0; f < 120; ++f) {
        scene.run(testing::FightScene::kFrame);
        EXPECT_LE(budget.raysThisFrame(), 6);
        ++raysPerFrame[budget.raysThisFrame()];
    }
    const std::int64_t cast = budget.raysCast() - before;
    // 40 brains thinking four times a second for two seconds want 320 rays; six a frame allow 720.
    EXPECT_GT(cast, 250);
    // The bounds sit around the 320 rays wanted, with slack for thoughts that fall just inside or
    // outside the two seconds.
    EXPECT_LE(cast, 330);
    EXPECT_GT(raysPerFrame.size(), 1u) << "rays spread over the frames rather than bunching";
    // Fewer than half of the 120 frames may use the full budget. Indexing a map adds a missing
    // key, so this has to come after the size check above.
    EXPECT_LT(raysPerFrame[6], 60) << "the budget is seldom the limit";
}

TEST_F(Brains, TheRegistryListsTheLiveAndSendsThemWhereTheyAreTold) {
    NpcBrain& first = npc({-20, 0, -20});
    NpcBrain& second = npc({-24, 0, -20});
    scene.buildNav();
    NpcManager* registry = NpcManager::of(scene.world);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->brains(), (std::vector<NpcBrain*>{&first, &second}));
    const glm::vec3 safe{30, 0, 30};
    for (NpcBrain* brain : registry->brains()) brain->GoTo(safe, true);
    scene.run(testing::FightScene::kFrame);
    EXPECT_EQ(first.agent()->speed, first.legs()->runSpeed) << "its legs run where it is sent";
    // Waits on the second soldier, which starts farther away. The result is ignored because the
    // distance checks below decide.
    scene.run(25, [&] { return glm::distance(second.transform().position(), safe) < 1.5f; });
    EXPECT_LT(glm::distance(first.transform().position(), safe), 1.5f);
    EXPECT_LT(glm::distance(second.transform().position(), safe), 1.5f);
    second.gameObject().setActive(false);
    // No frame runs after the deactivation, so the registry must drop the brain at once.
    EXPECT_EQ(registry->brains(), std::vector<NpcBrain*>{&first});
}

}  // namespace
}  // namespace quarn::shooter
