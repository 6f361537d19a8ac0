// The hit marker on real shots of the player's rifle at soldiers built by the kit: a hurt body, a
// head and a kill mark differently; a wall marks nothing; the mark fades within its time.
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "tests/game/feedback/feedback_scene.h"

namespace quarn::game {
namespace {

class HitMarks : public FeedbackScene {
protected:
    // A soldier standing still 12 m ahead, at this sideways offset, with these hit points.
    GameObject& soldier(float x, float hitPoints) {
        GameObject& o = shooter::buildNpc(scene.world, shooter::EnemyType::Soldier, {x, 0, 12});
        o.setActive(true);
        o.getComponent<shooter::NpcBrain>()->setEnabled(false);
        o.getComponent<shooter::CharacterDamage>()->hitPoints = hitPoints;
        return o;
    }
};

TEST_F(HitMarks, AShotThatHurtsASoldierMarksItAndAWallShotDoesNot) {
    shooter::Weapon& rifle = arm();
    rifle.damage = 20;
    scene.box("Wall", {-6, 1.5f, 12}, {2, 3, 1});
    soldier(0, 1000);
    soldier(3, 1000);
    soldier(6, 10);
    struct Case {
        const char* what;
        glm::vec3 aim;
        bool marked;
        HitMarkStyle style;
    };
    const Case cases[] = {
        {"the wall", {-6, 1.2f, 11.5f}, false, HitMarkStyle::Body},
        {"a soldier's chest", {0, 1.1f, 12}, true, HitMarkStyle::Body},
        {"a soldier's head", {3, 1.76f, 12}, true, HitMarkStyle::HeadShot},
        {"the last hit points", {6, 1.1f, 12}, true, HitMarkStyle::Kill},
    };
    for (const Case& c : cases) {
        lookAt(c.aim);
        const int before = rifle.ammo;
        shoot();
        ASSERT_EQ(rifle.ammo, before - 1) << c.what << ": one round fired";
        EXPECT_EQ(marker->opacity() > 0.8f, c.marked) << c.what;
        if (c.marked) EXPECT_EQ(marker->style(), c.style) << c.what;
        scene.run(0.5);
        EXPECT_EQ(marker->opacity(), 0) << c.what << ": gone before the next shot";
    }
}

TEST_F(HitMarks, TheMarkFadesWithinItsTimeAndDrawsOnlyWhileItShows) {
    scene.run(0.1);
    const std::size_t idle = drawnVertices();
    EXPECT_EQ(idle, 0u) << "nothing drawn before a hit";
    GameObject& target = soldier(0, 1000);
    shooter::DamageInfo shot;
    shot.amount = 5;
    shot.byPlayer = true;
    target.getComponent<shooter::CharacterDamage>()->ApplyDamage(shot);
    scene.world.frame(testing::FightScene::kFrame);
    EXPECT_GT(marker->opacity(), 0.9f);
    EXPECT_EQ(drawnVertices(), 32u) << "four arms over their shadows";
    scene.run(0.15);
    EXPECT_NEAR(marker->opacity(), 0.45f, 0.1f) << "half way";
    scene.run(0.2);
    EXPECT_EQ(marker->opacity(), 0);
    EXPECT_EQ(drawnVertices(), 0u);

    shot.byPlayer = false;  // an enemy's stray shot on its comrade is not the player's hit
    target.getComponent<shooter::CharacterDamage>()->ApplyDamage(shot);
    EXPECT_EQ(marker->opacity(), 0);
}

TEST_F(HitMarks, AHeadShotAndAKillDrawInTheirOwnColoursAndTheKillLarger) {
    GameObject& target = soldier(0, 1000);
    auto* damage = target.getComponent<shooter::CharacterDamage>();
    const auto drawnExtent = [&] {
        const UiDrawList& list = *scene.world.service<UiDrawList>();
        float reach = 0;
        for (const UiVertex& v : list.vertices) reach = std::max(reach, std::abs(v.x - 640));
        return reach;
    };
    const auto firstRed = [&] { return scene.world.service<UiDrawList>()->vertices.at(16).g; };  // past the shadows
    struct Case {
        bool head;
        float amount;
        std::uint8_t green;  // of the drawn colour: white is 255, the reds far less
    };
    const Case cases[] = {{false, 5, 255}, {true, 5, 56}, {false, 5000, 20}};
    float bodyReach = 0;
    for (const Case& c : cases) {
        shooter::DamageInfo shot;
        shot.amount = c.amount;
        shot.headShot = c.head;
        shot.byPlayer = true;
        damage->ApplyDamage(shot);
        scene.world.frame(testing::FightScene::kFrame);
        EXPECT_NEAR(firstRed(), c.green, 4) << "head " << c.head << ", amount " << c.amount;
        if (c.amount < 100 && !c.head) bodyReach = drawnExtent();
        if (c.amount > 100) EXPECT_GT(drawnExtent(), bodyReach * 1.3f) << "a kill draws larger";
        scene.run(0.5);
    }
}

}  // namespace
}  // namespace quarn::game
