// The red edge toward whoever hurt the player: the edge follows the attacker's bearing off the
// player's heading, hurts from several attackers add up, each fades on its own; a real enemy burst
// from the player's left lights the left edge.
#include "game/mission/npc_attack.h"
#include "kits/shooter/npc/npc_brain.h"
#include "tests/game/feedback/feedback_scene.h"

#include <glm/gtc/quaternion.hpp>

namespace quarn::game {
namespace {

constexpr ScreenEdge kEdges[] = {ScreenEdge::Top, ScreenEdge::Right, ScreenEdge::Bottom, ScreenEdge::Left};

class DamageEdges : public FeedbackScene {
protected:
    // An attacker standing 10 m from the player at this world bearing (degrees from +z toward +x).
    Transform& attackerAt(float bearing) {
        GameObject& o = scene.world.createObject("Attacker");
        o.transform().setPosition({10 * std::sin(glm::radians(bearing)), 0, 10 * std::cos(glm::radians(bearing))});
        return o.transform();
    }
    void face(float yaw) {
        player->transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    }
    void settle() {
        scene.run(1.0);
        for (ScreenEdge e : kEdges) ASSERT_EQ(edge->strength(e), 0) << "the last case has faded";
    }
};

TEST_F(DamageEdges, TheAttackersBearingPicksTheEdge) {
    struct Case {
        float heading;      // the player's
        float attacker;     // world bearing of the attacker
        float top, right, bottom, left;  // each edge's share of one fresh hurt's glow
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0},        // ahead
        {0, 90, 0, 1, 0, 0},       // right
        {0, 180, 0, 0, 1, 0},      // behind
        {0, -90, 0, 0, 0, 1},      // left
        {0, 45, 0.5f, 0.5f, 0, 0}, // ahead and right: both share it
        {90, 0, 0, 0, 0, 1},       // turned to the right, an attacker on the old heading is on the left
        {180, 90, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        face(c.heading);
        player->ApplyDamage({.amount = 5, .attacker = &attackerAt(c.attacker)});
        const float full = edge->hurtGlow;
        const float expected[] = {c.top, c.right, c.bottom, c.left};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(edge->strength(kEdges[i]), expected[i] * full, 0.02f)
                << "heading " << c.heading << ", attacker at " << c.attacker << ", edge " << i;
        settle();
    }
}

TEST_F(DamageEdges, SeveralAttackersAddUpAndEachHurtFadesOnItsOwn) {
    Transform& left = attackerAt(-90);
    Transform& alsoLeft = attackerAt(-80);
    player->ApplyDamage({.amount = 5, .attacker = &left});
    const float one = edge->strength(ScreenEdge::Left);
    EXPECT_NEAR(one, edge->hurtGlow, 1e-3f);
    player->ApplyDamage({.amount = 5, .attacker = &alsoLeft});
    EXPECT_GT(edge->strength(ScreenEdge::Left), one) << "two attackers glow brighter";
    for (int i = 0; i < 5; ++i) player->ApplyDamage({.amount = 1, .attacker = &left});
    EXPECT_EQ(edge->strength(ScreenEdge::Left), 1.0f) << "a crowd saturates";
    scene.run(0.85);
    EXPECT_EQ(edge->strength(ScreenEdge::Left), 0) << "all gone after 0.8 s";
    EXPECT_EQ(drawnVertices(), 0u);

    player->ApplyDamage({.amount = 5, .attacker = &left});
    scene.run(0.4);
    EXPECT_NEAR(edge->strength(ScreenEdge::Left), edge->hurtGlow * 0.5f, 0.03f) << "half way through its fade";
}

TEST_F(DamageEdges, TheGlowFollowsThePlayersTurningWhileItFades) {
    player->ApplyDamage({.amount = 5, .attacker = &attackerAt(90)});
    EXPECT_GT(edge->strength(ScreenEdge::Right), 0.5f);
    face(90);  // now facing the attacker
    EXPECT_GT(edge->strength(ScreenEdge::Top), 0.5f);
    EXPECT_NEAR(edge->strength(ScreenEdge::Right), 0, 1e-3f);
}

TEST_F(DamageEdges, AHurtFromNowhereKnownLightsEveryEdgeALittle) {
    player->ApplyDamage({.amount = 5, .attacker = nullptr});
    for (ScreenEdge e : kEdges) EXPECT_NEAR(edge->strength(e), edge->hurtGlow * 0.5f, 1e-3f);
}

TEST_F(DamageEdges, AnEnemyBurstFromTheLeftLightsTheLeftEdgeOnScreen) {
    GameObject& o = scene.world.createObject("Enemy", nullptr, false);
    o.transform().setPosition({-10, 0, 0});
    auto& brain = o.addComponent<shooter::NpcBrain>();
    brain.setEnabled(false);
    auto& attack = o.addComponent<NPCAttack>();
    attack.burstShots = 1;
    attack.inaccuracy = 0;
    o.setActive(true);
    brain.target = &player->transform();
    brain.lastVisibleTargetPosition = player->transform().position();
    attack.Fire();
    ASSERT_LT(player->hitPoints, player->maximumHitPoints) << "the shot reached the player";
    EXPECT_GT(edge->strength(ScreenEdge::Left), 0.5f);
    EXPECT_EQ(edge->strength(ScreenEdge::Right), 0);
    scene.world.frame(testing::FightScene::kFrame);
    // One red strip along the left of the 1280 x 720 screen, as deep as the glow reaches, glowing at the edge only.
    const UiDrawList& list = *scene.world.service<UiDrawList>();
    ASSERT_EQ(list.vertices.size(), 4u);
    for (const UiVertex& v : list.vertices) {
        EXPECT_LE(v.x, edge->depth + 0.5f);
        EXPECT_GT(v.r, 200);
        EXPECT_LT(v.g, 30);
        if (v.x < 0.5f) EXPECT_GT(v.a, 60) << "bright on the edge";
        else EXPECT_EQ(v.a, 0) << "nothing at its inner side";
    }
}

}  // namespace
}  // namespace quarn::game
