/*
 * Kills and hurts NPCs in a small fight scene and checks what follows: the death reports, the
 * registry, the falling body and the push. Damage goes in directly, through a body part or through
 * a blast, and the scene then runs for a frame or longer before the outcome is read. Reports are
 * gathered by a subscription made before the first NPC is built. Several tests land many hits
 * between two frames, because one death must still give one report.
 */
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/damage/location_damage.h"

#include "engine/anim/animator.h"

#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/world/blast.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::shooter {
namespace {

class CharacterDeaths : public ::testing::Test {
protected:
    CharacterDeaths() {
        scene.ground();
        // The counter gives each NPC its own name, so a report can be matched to its victim and
        // its attacker.
        events.nameProvider = [this] { return "Bot" + std::to_string(++named); };
        events.deaths.subscribe([this](const DeathReport& r) { deaths.push_back(r); });
    }
    GameObject& npc(glm::vec3 at, EnemyType type = EnemyType::Soldier) {
        GameObject& o = buildNpc(scene.world, type, at);
        o.setActive(true);
        return o;
    }
    static DamageInfo hit(float amount, bool byPlayer, bool head = false, Transform* attacker = nullptr) {
        DamageInfo h;
        h.amount = amount;
        h.byPlayer = byPlayer;
        h.headShot = head;
        h.attacker = attacker;
        // The weapon follows from who fired, which lets a case check the reported weapon through
        // byPlayer alone.
        h.weapon = byPlayer ? WeaponName::AK47 : WeaponName::Unarmed;
        return h;
    }

    testing::FightScene scene;
    ShooterEvents& events = ShooterEvents::of(scene.world);
    int named = 0;
    std::vector<DeathReport> deaths;
};

TEST_F(CharacterDeaths, ADeathIsReportedOnceWhateverLandsInItsFrame) {
    struct Case {
        const char* what;
        std::vector<DamageInfo> hits;  // all in one frame
        bool headShot;
        bool byPlayer;
    };
    // Built once, away from the victims, and kept alive through all the cases, because the last
    // one compares the reported attacker with its name.
    GameObject& shooterBot = npc({20, 0, 20});
    // In the second case the head pellet lands last and the kill still counts as a head shot; in
    // the third, later body shots do not take that away. In the fourth the player's head shot
    // follows a bot's kill and changes neither the credit nor the head-shot flag.
    const Case cases[] = {
        {"one killing body shot", {hit(150, true)}, false, true},
        {"body shot then a head pellet", {hit(60, true), hit(60, true), hit(30, true, true)}, true, true},
        {"head shot then more body shots", {hit(120, true, true), hit(10, true), hit(10, true)}, true, true},
        {"a bot's kill, then the player's head shot", {hit(200, false, false, &shooterBot.transform()), hit(50, true, true)},
         false, false},
    };
    for (const Case& c : cases) {
        GameObject& victim = npc({0, 0, 0});
        auto* receiver = victim.getComponent<CharacterDamage>();
        const std::string name = victim.getComponent<NpcBrain>()->npcName;
        deaths.clear();
        for (const DamageInfo& h : c.hits) receiver->ApplyDamage(h);
        scene.run(testing::FightScene::kFrame);
        // This hit comes a frame after the death and would count as a head shot by the player; it
        // must neither add a report nor alter the first.
        receiver->ApplyDamage(hit(500, true, true));
        scene.run(0.5);
        ASSERT_EQ(deaths.size(), 1u) << c.what;
        EXPECT_EQ(deaths[0].victim, &victim.transform()) << c.what;
        EXPECT_EQ(deaths[0].headShot, c.headShot) << c.what;
        EXPECT_EQ(deaths[0].killedByPlayer, c.byPlayer) << c.what;
        EXPECT_EQ(deaths[0].victimName, name) << c.what;
        EXPECT_EQ(deaths[0].weapon, c.byPlayer ? WeaponName::AK47 : WeaponName::Unarmed) << c.what;
        EXPECT_EQ(deaths[0].attackerName, c.byPlayer ? "Player" : shooterBot.getComponent<NpcBrain>()->npcName) << c.what;
        scene.world.destroy(victim);
        scene.run(testing::FightScene::kFrame);
    }
}

TEST_F(CharacterDeaths, OneBlastKillingSeveralCharactersReportsEachOnce) {
    std::vector<GameObject*> squad;
    for (int i = 0; i < 4; ++i) squad.push_back(&npc({i * 1.0f, 0, 0}));
    scene.run(testing::FightScene::kFrame);
    // Three blasts and then a head hit on each body all land before the next frame, yet each
    // character may be reported only once, for the blast.
    for (int i = 0; i < 3; ++i) applyBlast(scene.world, Blast::at({1.5f, 0.5f, 0}, 8, 400, 0));
    for (GameObject* o : squad) o->getComponentInChildren<LocationDamage>()->ApplyDamage(hit(90, true, true));
    scene.run(testing::FightScene::kFrame);
    ASSERT_EQ(deaths.size(), squad.size());
    for (std::size_t i = 0; i < squad.size(); ++i) {
        // Compared index by index, so the reports also have to come in the order the squad was
        // built.
        EXPECT_EQ(deaths[i].victim, &squad[i]->transform());
        EXPECT_FALSE(deaths[i].headShot) << "the blast killed them";
    }
}

TEST_F(CharacterDeaths, TheDeadLeaveTheRegistryFallAndGoAfterAWhile) {
    GameObject& soldier = npc({0, 0, 0});
    GameObject& dog = npc({3, 0, 0}, EnemyType::Dog);
    auto* registry = NpcManager::of(scene.world);
    ASSERT_NE(registry, nullptr);
    scene.run(testing::FightScene::kFrame);
    EXPECT_EQ(registry->brains().size(), 2u);
    soldier.getComponentInChildren<LocationDamage>()->ApplyDamage(hit(100, true, true));
    scene.run(1);
    EXPECT_EQ(registry->brains(), std::vector<NpcBrain*>{dog.getComponent<NpcBrain>()});
    EXPECT_EQ(soldier.getComponent<NpcBrain>()->state, NpcState::Dead);
    EXPECT_EQ(soldier.getComponent<Animator>()->currentState(), "die") << "the body falls";
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    const Ref<GameObject> body = &soldier;
    // One second has passed since the hit, so this stops half a second before bodyStayTime and the
    // next run ends half a second after it. With a stay of 10 s, the checks fall at 9.5 and 10.5
    // s. The stay has to be longer than 1.5 s for this to work.
    scene.run(soldier.getComponent<NpcBrain>()->bodyStayTime - 1.5);
    EXPECT_TRUE(body);
    scene.run(1);
    EXPECT_FALSE(body) << "the body is gone";
}

TEST_F(CharacterDeaths, AShotWithForceStaggersTheLivingAndABlastThrowsWhatItKills) {
    struct Case {
        const char* what;
        bool blast;
        float amount;
        float force;
        bool dies;
        float leastMoved, mostMoved;  // along the push, in metres
    };
    const Case cases[] = {
        {"a rifle's push staggers the living", false, 10, 20, false, 0.15f, 0.4f},
        {"a shot without push leaves it standing", false, 10, 0, false, 0, 0.01f},
        {"a blast it lives through only staggers it", true, 20, 15, false, 0.05f, 0.4f},
        {"a blast that kills throws the body clear", true, 400, 15, true, 1.5f, 6},
    };
    float x = -30;
    for (const Case& c : cases) {
        // The soldiers are not removed between cases, so each one gets its own place 12 m further
        // along: x = -18, -6, 6 and 18.
        const glm::vec3 feet{x += 12, 0, 0};
        GameObject& soldier = npc(feet);
        scene.run(testing::FightScene::kFrame);
        if (c.blast) {
            // The blast goes off 1.5 m behind the soldier on the z axis, so it pushes toward +z,
            // the same way as the shot below.
            applyBlast(scene.world, Blast::at(feet + glm::vec3(0, 0.5f, -1.5f), 8, c.amount, c.force));
        } else {
            DamageInfo shot = hit(c.amount, true);
            shot.origin = feet - glm::vec3(0, 0, 10);
            shot.direction = {0, 0, 1};
            shot.bodyForce = c.force;
            soldier.getComponent<CharacterDamage>()->ApplyDamage(shot);
        }
        scene.run(1.5);
        const glm::vec3 moved = soldier.transform().position() - feet;
        EXPECT_EQ(soldier.getComponent<CharacterDamage>()->dead(), c.dies) << c.what;
        // The lower limit looks only at movement along the push, while the upper one takes the
        // whole distance, so a slide to the side or a lift counts against it too.
        EXPECT_GE(moved.z, c.leastMoved) << c.what;
        EXPECT_LE(glm::length(moved), c.mostMoved + 1e-3f) << c.what;
        EXPECT_NEAR(soldier.transform().position().y, 0, 0.05f) << c.what << ": on the ground, not in the air or below it";
    }
}

}  // namespace
}  // namespace quarn::shooter
