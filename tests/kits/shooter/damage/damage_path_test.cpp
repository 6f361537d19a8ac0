/*
 * Drives each way the kit can hurt a character through the real weapon, explosive or turret, then
 * inspects the DamageInfo records that reach a TargetBody. A table pairs each source with the
 * means, weapon and blame expected and with a closure that deals the hurt. One player and one
 * world serve all the rows, so each pass ends by destroying its target and the props found by name
 * before the next row begins.
 */
#include "kits/shooter/weapons/thrown_grenade.h"
#include "kits/shooter/world/explosive_object.h"
#include "kits/shooter/world/mine.h"
#include "kits/shooter/world/tank_turret.h"
#include "tests/kits/shooter/shooter_fixture.h"

#include <functional>

namespace quarn::shooter {
namespace {

using testing::TargetBody;

// Every kind of hurt the kit deals, each through its own real path, reaching a character's receiver.
class DamagePath : public testing::ShooterFixture {
protected:
    void SetUp() override {
        block("Ground", {0, -0.5f, 0}, {200, 1, 200});
        spawnPlayer({0, 0.05f, 0});
    }
    // Zero spread and recoil send the shot where the view points. The aim is 1 m above the
    // target's feet, inside its 1.5 m body box and below the head sphere, so the hit isn't doubled
    // as a head shot. One frame of fireHold is followed by a second in which an arrow can arrive.
    void fire(WeaponName name, WeaponClass kind, glm::vec3 at, int pellets = 1) {
        Weapon& w = addWeapon(name, kind);
        rig->equip(name, WeaponName::Unarmed);
        w.spread = w.movingSpread = w.recoil = 0;
        w.pellets = pellets;
        frame();
        lookAt(at + glm::vec3(0, 1, 0));
        controls->fireHold = true;
        frame();
        controls->fireHold = false;
        run(1);
        world.destroy(w.gameObject());
    }
    // The prop's centre is 1.5 m to the side, so its near face is 0.95 m from the target's body
    // box: close, but not touching.
    void explodeBeside(glm::vec3 at, const std::function<void(GameObject&)>& makeIt) {
        GameObject& thing = block("Thing", at + glm::vec3(1.5f, 0.3f, 0), glm::vec3(0.5f));
        makeIt(thing);
        frame();
    }
    // A tank aims at the player only: its shell hurts the player's body.
    void tankAhead(glm::vec3 at) {
        GameObject& tank = block("Tank", at + glm::vec3(0, 1, 0), {3, 2, 5});
        GameObject& muzzle = world.createObject("Muzzle", &tank.transform());
        // The tank's box reaches 2.5 m from its centre, so a muzzle at -3 sits half a metre
        // outside it, on the player's side.
        muzzle.transform().setLocalPosition({0, 0.3f, -3});
        auto& gun = tank.addComponent<TankTurret>();
        gun.muzzle = &muzzle.transform();
        run(8);
    }
};

TEST_F(DamagePath, EverySourceReachesTheReceiverWithItsMeansOfDeath) {
    struct Case {
        const char* what;
        MeansOfDeath means;
        WeaponName weapon;
        bool byPlayer;
        float distance;
        bool onPlayer;  // the hurt lands on the player's body, not a character's
        std::function<void(glm::vec3)> deal;
    };
    const Case cases[] = {
        {"rifle shot", MeansOfDeath::Shot, WeaponName::M4, true, 8, false,
         [this](glm::vec3 at) { fire(WeaponName::M4, WeaponClass::Rifle, at); }},
        {"shotgun pellets", MeansOfDeath::Pellet, WeaponName::Shotgun, true, 6, false,
         [this](glm::vec3 at) { fire(WeaponName::Shotgun, WeaponClass::Shotgun, at, 6); }},
        {"arrow", MeansOfDeath::Arrow, WeaponName::Bow, true, 12, false,
         [this](glm::vec3 at) { fire(WeaponName::Bow, WeaponClass::Bow, at); }},
        {"knife", MeansOfDeath::Melee, WeaponName::Knife, true, 1.2f, false,
         [this](glm::vec3 at) { fire(WeaponName::Knife, WeaponClass::Melee, at); }},
        {"grenade", MeansOfDeath::Grenade, WeaponName::Grenade, true, 8, false,
         [this](glm::vec3 at) {
             GameObject& o = world.createObject("Thing");
             o.transform().setPosition(at + glm::vec3(1.5f, 0.1f, 0));
             auto& grenade = o.addComponent<ThrownGrenade>();
             // No throw happens here, so the thrower is set by hand; the row expects the player as
             // the attacker.
             grenade.thrower = &body->transform();
             grenade.explode();
             frame();
         }},
        {"barrel", MeansOfDeath::Blast, WeaponName::Unarmed, false, 8, false,
         [this](glm::vec3 at) { explodeBeside(at, [](GameObject& o) { o.addComponent<ExplosiveObject>().Detonate(); }); }},
        {"mine", MeansOfDeath::Mine, WeaponName::Unarmed, false, 8, false,
         [this](glm::vec3 at) { explodeBeside(at, [](GameObject& o) { o.addComponent<Mine>().Detonate(); }); }},
        {"tank shell", MeansOfDeath::Shell, WeaponName::Unarmed, false, 20, true,
         [this](glm::vec3 at) { tankAhead(at); }},
    };
    for (const Case& c : cases) {
        const glm::vec3 at{0, 0, c.distance};
        TargetBody& soldier = c.onPlayer ? body->addComponent<TargetBody>() : target(c.what, at);
        // With a million hit points the target never dies here, so no death is announced.
        soldier.hitPoints = 1e6f;
        c.deal(at);
        // Stops the test on an empty list, for which the loop below would check nothing and pass.
        ASSERT_FALSE(soldier.hits.empty()) << c.what;
        for (const DamageInfo& h : soldier.hits) {
            EXPECT_EQ(h.means, c.means) << c.what;
            EXPECT_EQ(h.weapon, c.weapon) << c.what;
            EXPECT_EQ(h.byPlayer, c.byPlayer) << c.what;
            EXPECT_GT(h.amount, 0) << c.what;
            EXPECT_NE(h.dealer(), nullptr) << c.what << ": someone or something to blame";
            // Works both ways: rows not dealt by the player must not name the player as attacker.
            EXPECT_EQ(h.attacker == &body->transform(), c.byPlayer) << c.what;
        }
        // On the player only the receiver goes, since later rows need the body.
        if (c.onPlayer) world.destroy(soldier);
        else world.destroy(soldier.gameObject());
        for (const char* leftover : {"Thing", "Tank", "Arrow"})
            if (GameObject* o = world.find(leftover)) world.destroy(*o);
        frame();
    }
}

}  // namespace
}  // namespace quarn::shooter
