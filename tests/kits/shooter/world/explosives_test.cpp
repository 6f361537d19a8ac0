/*
 * Sets off barrels, mines and bare blasts in a small scene and checks who is hurt, by how much, in
 * what order and in whose name. The fixture records detonations and destroyed vehicles as they are
 * announced, so chains can be compared by name. Many expected numbers come from one rule: a
 * blast's effect falls in a straight line from full at the centre to nothing at its radius.
 * Objects that went off are removed when the scene next runs, so the tests avoid touching them
 * after that.
 */
#include "engine/fx/effects.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/world/blast.h"
#include "kits/shooter/world/breakable_object.h"
#include "kits/shooter/world/explosive_object.h"
#include "kits/shooter/world/falling_fruit.h"
#include "kits/shooter/world/mine.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::shooter {
namespace {

class Explosives : public ::testing::Test {
protected:
    Explosives() {
        scene.ground();
        events.detonations.subscribe([this](glm::vec3, float, GameObject& what) { detonated.push_back(what.name); });
        events.vehicleDestroyed.subscribe([this](GameObject& v) { vehicles.push_back(v.name); });
    }
    // The given point is on the ground; the box is 1 high and is raised by half of that to stand
    // on it. With a radius of 6, barrels 4 apart reach each other and barrels 8 apart don't.
    ExplosiveObject& barrel(const char* name, glm::vec3 at, float hitPoints = 20) {
        GameObject& o = scene.box(name, at + glm::vec3(0, 0.5f, 0), {0.6f, 1, 0.6f});
        auto& e = o.addComponent<ExplosiveObject>();
        e.hitPoints = hitPoints;
        e.radius = 6;
        e.damage = 100;
        return e;
    }
    // The 1000 hit points let a dummy outlive the blasts, so the points it lost give the damage it
    // took. Tests that want a death lower them afterwards.
    CharacterDamage& dummy(const char* name, glm::vec3 at) {
        GameObject& o = scene.box(name, at + glm::vec3(0, 0.5f, 0), glm::vec3(0.5f), layers::Characters);
        auto& hp = o.addComponent<CharacterDamage>();
        hp.hitPoints = 1000;
        return hp;
    }

    testing::FightScene scene;
    // Bound to a service of the scene's world, so it has to be declared after the scene: members
    // are initialised in the order of declaration.
    ShooterEvents& events = ShooterEvents::of(scene.world);
    std::vector<std::string> detonated, vehicles;
};

TEST_F(Explosives, DamageAndPushFallOffInAStraightLineToTheEdge) {
    struct Case {
        float distance;
        float share;
    };
    // The share is 1 - distance / radius: at 1.5 of 6 it is 0.75. At 6 it reaches 0, and at 9 it
    // must stay 0 rather than turn negative.
    const Case cases[] = {{0, 1}, {1.5f, 0.75f}, {3, 0.5f}, {5.9f, 0.1f / 6}, {6, 0}, {9, 0}};
    for (Case c : cases) EXPECT_NEAR(blastFalloff(c.distance, 6), c.share, 1e-5f) << c.distance;

    std::vector<CharacterDamage*> targets;
    std::vector<Rigidbody*> crates;
    std::vector<glm::vec3> outwards;
    for (Case c : cases) {
        // The dummies stand in one row, so the shares also require that a nearer one doesn't
        // shield those behind it.
        targets.push_back(&dummy("dummy", {c.distance, 0, 0}));
        // Crates round a second blast, each in its own direction so none touches another.
        const float angle = glm::radians(60.0f * static_cast<float>(crates.size()));
        outwards.emplace_back(std::sin(angle), 0, std::cos(angle));
        // Centred at 0.3 with a half height of 0.25, the crate clears the ground by 0.05. With
        // gravity off as well, its velocity after the blast is the push alone.
        GameObject& crate = scene.box("crate", glm::vec3(0, 0.3f, 20) + outwards.back() * c.distance, glm::vec3(0.5f));
        auto& body = crate.addComponent<Rigidbody>();
        body.useGravity = false;
        crates.push_back(&body);
    }
    scene.run(testing::FightScene::kFrame);
    // The first blast only damages and the second only pushes. They are 20 apart with a radius of
    // 6, so neither disturbs the other's targets.
    applyBlast(scene.world, Blast::at({0, 0.5f, 0}, 6, 100, 0));
    applyBlast(scene.world, Blast::at({0, 0.3f, 20}, 6, 0, 12));
    scene.run(testing::FightScene::kFrame);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(1000 - targets[i]->hitPoints, 100 * cases[i].share, 1e-3f) << cases[i].distance;
        if (cases[i].distance > 0) {  // a body at the very centre is thrown straight up
            // The push is a speed that falls off like the damage: 12 at full strength, so 6 at
            // distance 3.
            EXPECT_NEAR(glm::length(crates[i]->velocity() - outwards[i] * 12.0f * cases[i].share), 0, 1e-3f)
                << cases[i].distance;
        }
    }
}

TEST_F(Explosives, ABarrelSetsOffTheBarrelsInItsReachOnceEachAndReportsItsVehicle) {
    ExplosiveObject& first = barrel("first", {0, 0, 0});
    // First reaches second at 4 but not third at 8, so third can go off only through second.
    barrel("second", {4, 0, 0});
    barrel("third", {8, 0, 0});
    // Within reach of first at 4 and of second at about 5.7, but its 500 hit points outlast both,
    // so it is hurt without joining the chain.
    ExplosiveObject& tough = barrel("tough", {0, 0, 4}, 500);
    ExplosiveObject& far = barrel("far", {20, 0, 0});
    GameObject& truck = scene.world.createObject("Truck");
    first.vehicle = &truck;
    CharacterDamage& bystander = dummy("bystander", {4, 0, 3});
    scene.run(testing::FightScene::kFrame);

    first.ApplyDamage({.amount = 5});
    EXPECT_TRUE(detonated.empty()) << "hit points left";
    // Uses up exactly the 15 points left of 20: reaching zero is enough to set it off.
    first.ApplyDamage({.amount = 15});
    // The names come in reverse because each blast is dealt before its barrel is announced, so the
    // barrels it sets off finish first.
    EXPECT_EQ(detonated, (std::vector<std::string>{"third", "second", "first"})) << "each reports as it goes off";
    EXPECT_EQ(vehicles, std::vector<std::string>{"Truck"});
    EXPECT_EQ(Effects::of(scene.world).liveEffects(), 3u) << "one explosion each";
    EXPECT_FALSE(far.exploded());
    EXPECT_FALSE(tough.exploded());
    EXPECT_LT(tough.hitPoints, 500);
    // The bystander is 3 from second, whose blast alone costs about 50. First and third, each 5
    // away, add about 17 apiece, which takes the loss past the 51 tested here.
    EXPECT_LT(bystander.hitPoints, 1000 - 100 * blastFalloff(3, 6) - 1) << "hurt by more than one blast";
    // Further damage before the barrel is removed must not make it go off again.
    first.ApplyDamage({.amount = 100});
    scene.run(testing::FightScene::kFrame);
    EXPECT_EQ(detonated.size(), 3u);
    EXPECT_EQ(scene.world.find("first"), nullptr) << "a barrel that went off is gone";
    EXPECT_EQ(scene.problems, std::vector<std::string>{});
}

// A barrel's blast is dealt in the name of whoever set it off, through barrels that go off in turn:
// the deaths it causes are theirs in the report, never the barrel's.
TEST_F(Explosives, ADeathInABlastIsCreditedToWhoeverSetItOff) {
    GameObject& opponent = scene.world.createObject("Opponent");
    GameObject& player = scene.world.createObject("Player");
    struct Case {
        const char* what;
        GameObject* attacker;
        bool byPlayer;
        const char* credited;  // empty: no fighter, what went off killed on its own
    };
    const Case cases[] = {{"the player's shot", &player, true, "Player"},
                          {"an opponent's shot", &opponent, false, "Opponent"},
                          {"a hurt nobody dealt", nullptr, false, ""}};
    std::vector<DeathReport> deaths;
    events.deaths.subscribe([&](const DeathReport& death) { deaths.push_back(death); });
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deaths.clear();
        ExplosiveObject& first = barrel("first", {0, 0, z});
        barrel("second", {4, 0, z});
        CharacterDamage& nearFirst = dummy("near the first", {-3, 0, z});  // each in one blast's reach
        CharacterDamage& nearSecond = dummy("near the second", {7, 0, z});
        // Each dummy is 3 from its barrel, where the blast deals about 50, so 10 hit points make
        // the death certain.
        nearFirst.hitPoints = nearSecond.hitPoints = 10;
        scene.run(testing::FightScene::kFrame);
        // Takes 5 of the barrel's 20 points, so it names the attacker without setting the barrel
        // off.
        first.ApplyDamage({.amount = 5, .attacker = c.attacker ? &c.attacker->transform() : nullptr,
                           .byPlayer = c.byPlayer});
        first.ApplyDamage({.amount = 50});  // a later hurt with no dealer keeps the blame where it was
        scene.run(testing::FightScene::kFrame * 3);
        ASSERT_EQ(deaths.size(), 2u);
        for (const DeathReport& death : deaths) {
            EXPECT_EQ(death.attackerName, c.credited) << death.victimName;
            EXPECT_EQ(death.killedByPlayer, c.byPlayer) << death.victimName;
            EXPECT_EQ(death.means, MeansOfDeath::Blast);
        }
        // Moves the next case well beyond the 6 unit reach of anything left from this one.
        z += 30;
    }
}

TEST_F(Explosives, AMineGoesOffUnderAFootOrABulletOnce) {
    struct Case {
        const char* what;
        bool stepOn;
    };
    for (Case c : {Case{"stepped on", true}, Case{"shot", false}}) {
        detonated.clear();
        GameObject& mineObject = scene.box("mine", {0, 0.05f, 0}, {0.4f, 0.1f, 0.4f});
        auto& trigger = mineObject.addComponent<SphereCollider>();
        trigger.isTrigger = true;
        // The walker starts 3 or 2 away, outside this trigger, and only the step to 0.3 enters it.
        // In the shot case he is still inside the blast's reach of 5.
        trigger.radius = 0.8f;
        auto& mine = mineObject.addComponent<Mine>();
        const glm::vec3 minePlace = mineObject.transform().position();  // the mine is gone once it went off
        FPSPlayer& walker = scene.player({c.stepOn ? 3.0f : 2.0f, 0, 0});
        walker.hitPoints = walker.maximumHitPoints = 1000;
        auto& body = walker.gameObject().addComponent<Rigidbody>();
        // Kinematic, so that only the test moves the walker and the distance used below is the one
        // he was placed at.
        body.isKinematic = true;
        scene.run(0.2);
        EXPECT_TRUE(detonated.empty()) << c.what;
        if (c.stepOn) {
            walker.transform().setPosition({0.3f, 0, 0});
        } else {
            mine.Detonate();
            mine.Detonate();  // a second bullet in the same frame, before the mine is destroyed
        }
        scene.run(0.2);
        EXPECT_EQ(detonated.size(), 1u) << c.what;
        const float distance = glm::distance(walker.transform().position(), minePlace);
        // At about 2 away one blast costs 120 * 0.6 = 72; a second would make it 144, far outside
        // the tolerance.
        EXPECT_NEAR(testing::FightScene::hurt(walker), 120 * blastFalloff(distance, 5), 0.5f) << c.what << ": hurt once";
        scene.world.destroy(walker.gameObject());
        // The camera goes along with the walker, so that the next case's player starts without
        // leftovers. The lookup is dereferenced, so the camera must exist here.
        scene.world.destroy(*scene.world.find("Main Camera"));
        scene.run(testing::FightScene::kFrame);
    }
}

TEST_F(Explosives, BreakablesBreakIntoTheirBrokenVersionAndFruitFallsWhenHit) {
    GameObject& crate = scene.box("crate", {0, 0.5f, 0}, glm::vec3(1));
    auto& breakable = crate.addComponent<BreakableObject>();
    GameObject& pieces = scene.world.createObject("pieces", nullptr, false);
    breakable.brokenVersion = &pieces;
    // The crate must survive 20 points of damage and break at 40 in total.
    breakable.ApplyDamage({.amount = 20});
    EXPECT_FALSE(breakable.broken());
    breakable.ApplyDamage({.amount = 20});
    EXPECT_TRUE(breakable.broken());
    EXPECT_TRUE(pieces.activeInHierarchy());
    // The pieces were created inactive and elsewhere, so breaking has to both activate them and
    // move them to the crate's place.
    EXPECT_EQ(pieces.transform().position(), glm::vec3(0, 0.5f, 0));

    GameObject& coconut = scene.world.createObject("coconut", nullptr, false);
    coconut.transform().setPosition({5, 6, 0});
    coconut.addComponent<SphereCollider>().radius = 0.15f;
    auto& fruit = coconut.addComponent<FallingFruit>();
    // Activated only once the position, collider and fruit component are in place, so the fruit
    // starts out complete.
    coconut.setActive(true);
    scene.run(0.5);
    EXPECT_FLOAT_EQ(coconut.transform().position().y, 6) << "held on the palm";
    fruit.ApplyDamage({.amount = 1});
    scene.run(0.5);
    EXPECT_LT(coconut.transform().position().y, 5.5f);
}

}  // namespace
}  // namespace quarn::shooter
