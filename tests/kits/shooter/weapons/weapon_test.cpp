/*
 * Plays short scripted fights in a physics world and checks aim, damage, ammunition, spread,
 * weapon switching, pickups and hurt direction. Input is given by setting fields on the shared
 * controls and then running frames, since a press counts only once a frame has seen it. Results
 * are read back from the weapons, the rig's effects, the hits each target recorded and the list of
 * deaths. Spread and recoil are set to zero wherever a shot has to land on an exact spot.
 */
#include "engine/physics/rigidbody.h"
#include "kits/shooter/weapons/pickup.h"
#include "kits/shooter/weapons/thrown_grenade.h"
#include "tests/kits/shooter/shooter_fixture.h"

namespace quarn::shooter {
namespace {

using testing::TargetBody;

class Weapons : public testing::ShooterFixture {
protected:
    // The slab is 1 high and centred at y = -0.5, so its top is at y = 0 and heights in the tests
    // are measured from the ground.
    void SetUp() override { block("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
    // Leaves the second slot unarmed, so the new weapon is the one in hand, and runs a frame
    // before the caller uses it. The reference stays good until the weapon's object is destroyed.
    Weapon& arm(WeaponName name, WeaponClass kind) {
        Weapon& w = addWeapon(name, kind);
        rig->equip(name, WeaponName::Unarmed);
        frame();
        return w;
    }
    // Holds the trigger for the given frames, then runs one more with it released, so that the
    // next call counts as a new press. The default therefore costs two frames.
    void pull(int frames = 1) {
        controls->fireHold = true;
        frame(frames);
        controls->fireHold = false;
        frame();
    }
};

// Takes away the part of the offset that lies along the ray and measures the rest. The direction
// must have unit length. With origin 0, direction +z and point (3, 4, 10), the dot product is 10,
// the rest is (3, 4, 0) and the distance is 5. A point behind the origin is measured against the
// extended line.
float distanceFromRay(glm::vec3 point, const AimRay& ray) {
    const glm::vec3 to = point - ray.origin;
    return glm::length(to - ray.direction * glm::dot(to, ray.direction));
}

TEST_F(Weapons, ShotsLandOnTheCrosshairsRayInFirstAndThirdPerson) {
    block("Wall", {0, 2, 25}, {60, 8, 1});
    spawnPlayer({0, 0.05f, 0});
    Weapon& rifle = arm(WeaponName::M4, WeaponClass::Rifle);
    // Any scatter would carry the shot off the ray by more than the 1e-3 allowed below.
    rifle.spread = rifle.movingSpread = 0;
    rifle.recoil = 0;
    struct Case {
        const char* what;
        bool thirdPerson;
        glm::vec3 lookAt;
    };
    const Case cases[] = {
        {"first person ahead", false, {0, 1.6f, 25}},
        {"first person up and left", false, {-8, 5, 25}},
        {"third person ahead", true, {0, 1.6f, 25}},
        {"third person down and right", true, {6, 0.5f, 25}},
    };
    for (const Case& c : cases) {
        view->thirdPerson = c.thirdPerson;
        lookAt(c.lookAt);
        run(0.2);
        // The ray is read before the shot, so the landing point is compared with where the
        // crosshairs stood when the trigger was pulled.
        const auto aim = CameraControl::aimRay(world);
        ASSERT_TRUE(aim);
        const int before = rig->effects()->impactsShown();
        pull();
        // This has to stop the test: without a new impact, the last impact point would still be
        // the one from the case before.
        ASSERT_EQ(rig->effects()->impactsShown(), before + 1) << c.what;
        const glm::vec3 landed = rig->effects()->lastImpactPoint();
        EXPECT_LT(distanceFromRay(landed, *aim), 1e-3f) << c.what;
        // The wall is centred at z = 25 and 1 thick, so its near face is at 24.5.
        EXPECT_NEAR(landed.z, 24.5f, 1e-2f) << c.what;
    }
}

TEST_F(Weapons, AHeadShotKillIsAnnouncedOnceWithTheWeapon) {
    spawnPlayer({0, 0.05f, 0});
    TargetBody& soldier = target("Soldier", {0, 0, 12});
    Weapon& rifle = arm(WeaponName::M4, WeaponClass::Rifle);
    rifle.damage = 30;
    rifle.spread = rifle.movingSpread = 0;
    rifle.recoil = 0;
    lookAt({0, 1.7f, 12});
    // The comma makes both calls the loop's body. The 0.2 s pause must outlast the rifle's fire
    // interval, or a pull would fire nothing and the counts of three below would fail.
    for (int i = 0; i < 3; ++i) pull(1), run(0.2);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(deaths[0].killedByPlayer);
    EXPECT_TRUE(deaths[0].headShot);
    EXPECT_EQ(deaths[0].weapon, WeaponName::M4);
    EXPECT_EQ(deaths[0].victim, &soldier.transform());
    EXPECT_EQ(soldier.hits.size(), 3u) << "a dead body still takes hits but dies once";
    // Exactly one round per pull, and no reload in between.
    EXPECT_EQ(rifle.ammo, rifle.magazineSize - 3);
}

TEST_F(Weapons, FireRateMagazineAndReloadFromTheReserve) {
    block("Wall", {0, 2, 25}, {60, 8, 1});
    spawnPlayer({0, 0.05f, 0});
    Weapon& rifle = arm(WeaponName::AK47, WeaponClass::Rifle);
    rifle.magazineSize = rifle.ammo = rifle.reloadAmount = 5;
    rifle.reserveAmmo = 7;
    // This is the interval between shots in seconds, not a number of shots per second.
    rifle.fireRate = 0.1f;
    rifle.reloadTime = 1.0f;
    controls->fireHold = true;
    run(0.35);  // shots at 0, 0.1, 0.2, 0.3
    EXPECT_EQ(rifle.ammo, 1);
    // The fifth shot at 0.4 s empties the magazine. The trigger stays held until about 0.85 s, so
    // the 1 s reload has begun but no rounds have arrived yet.
    run(0.5);
    EXPECT_EQ(rifle.ammo, 0);
    EXPECT_TRUE(rifle.reloading()) << "an empty magazine reloads when the trigger is pulled";
    controls->fireHold = false;
    run(1.1);
    // The reload moves 5 rounds out of the 7 in reserve, which leaves 2.
    EXPECT_EQ(rifle.ammo, 5);
    EXPECT_EQ(rifle.reserveAmmo, 2);
    // With only 2 rounds in reserve, the next reload must give 2 rather than 5 and leave the
    // reserve at 0, not below it.
    rifle.ammo = 0;
    controls->reloadPress = true;
    frame();
    controls->reloadPress = false;
    run(1.1);
    EXPECT_EQ(rifle.ammo, 2);
    EXPECT_EQ(rifle.reserveAmmo, 0);
}

TEST_F(Weapons, SpreadGrowsWhileMovingAndShrinksWhenAimingOrLow) {
    spawnPlayer({0, 0.05f, 0});
    Weapon& rifle = arm(WeaponName::M4, WeaponClass::Rifle);
    run(0.3);
    // The baseline is taken standing, unzoomed and at rest; the later checks compare with it, so
    // they don't depend on the rifle's actual spread values.
    const float still = rifle.currentSpread();
    controls->zoomHold = true;
    frame();
    EXPECT_LT(rifle.currentSpread(), still);
    controls->zoomHold = false;
    controls->crouchHold = true;
    run(0.5);
    EXPECT_LT(rifle.currentSpread(), still);
    controls->crouchHold = false;
    // The player needs time to stand up again before walking, or the crouch would still be
    // lowering the spread that movement is meant to raise.
    run(0.5);
    controls->moveY = 1;
    run(0.5);
    EXPECT_GT(rifle.currentSpread(), still);
}

TEST_F(Weapons, ShotgunPelletsMeleeAndArrowsHurtWhatTheyReach) {
    struct Case {
        const char* what;
        WeaponName name;
        WeaponClass kind;
        float distance;
        bool reaches;
    };
    const Case cases[] = {
        {"shotgun up close", WeaponName::Shotgun, WeaponClass::Shotgun, 6, true},
        {"knife at arm's length", WeaponName::Knife, WeaponClass::Melee, 1.2f, true},
        {"knife out of reach", WeaponName::Knife, WeaponClass::Melee, 3, false},
        {"katana", WeaponName::Katana, WeaponClass::Melee, 1.5f, true},
        {"bow", WeaponName::Bow, WeaponClass::Bow, 15, true},
    };
    spawnPlayer({0, 0.05f, 0});
    for (const Case& c : cases) {
        // The target stands 0.2 beyond the nominal distance, so the knife cases put it at 1.4 and
        // 3.2.
        TargetBody& soldier = target(c.what, {0, 0, c.distance + 0.2f});
        Weapon& w = arm(c.name, c.kind);
        w.spread = w.movingSpread = w.recoil = 0;
        // Each pellet records a hit of its own, hence the 8 hits expected from one pull of the
        // shotgun.
        w.pellets = c.kind == WeaponClass::Shotgun ? 8 : 1;
        w.damage = 10;
        lookAt({0, 1.0f, c.distance});
        pull();
        // A hit need not come in the frame of the pull: an arrow has about 15 units to cross
        // first.
        run(1.0);
        EXPECT_EQ(!soldier.hits.empty(), c.reaches) << c.what;
        if (c.kind == WeaponClass::Shotgun) {
            EXPECT_EQ(soldier.hits.size(), 8u) << c.what;
        }
        for (const DamageInfo& h : soldier.hits) {
            EXPECT_TRUE(h.byPlayer);
            EXPECT_EQ(h.weapon, c.name);
            EXPECT_FALSE(h.headShot);
        }
        // Both must go before the next case. The soldier left at 1.4 would stand in front of the
        // one at 3.2 and take the knife meant to miss, and the second knife would share its name
        // with the first.
        world.destroy(soldier.gameObject());
        world.destroy(w.gameObject());
        frame();
    }
}

TEST_F(Weapons, AGrenadeKillsInsideItsRadiusAndNotOutsideOrBehindAWall) {
    spawnPlayer({0, 0.05f, 0});
    // Added without being equipped: the rifle armed below is in hand, and the grenade is thrown
    // through its own control.
    Weapon& grenade = addWeapon(WeaponName::Grenade, WeaponClass::Grenade);
    grenade.ammo = 2;
    grenade.damage = 220;
    grenade.blastRadius = 6;
    grenade.fuse = 10;  // it goes off when the test says
    arm(WeaponName::M4, WeaponClass::Rifle);
    // Thrown straight down in front of the player, then moved to the middle of the targets.
    lookAt({0, 0, 1.5f});
    controls->grenadeHold = true;
    frame();
    controls->grenadeHold = false;
    frame();
    EXPECT_EQ(grenade.ammo, 1);
    auto thrown = world.findObjectsOfType<ThrownGrenade>();
    ASSERT_EQ(thrown.size(), 1u);
    GameObject& bomb = thrown[0]->gameObject();
    // A kinematic body is not moved by gravity or collisions, so the bomb stays at the spot set
    // next.
    bomb.getComponent<Rigidbody>()->isKinematic = true;
    bomb.transform().setPosition({30, 0.1f, 30});
    // From the bomb, near is 3 away, edge 5.5, far 7 and covered 3, against a radius of 6. Covered
    // is as close as near, so only the wall between x = 28.35 and 28.65 can spare it.
    TargetBody& near = target("near", {30, 0, 33});
    TargetBody& edge = target("edge", {35.5f, 0, 30});
    TargetBody& far = target("far", {30, 0, 37});
    TargetBody& covered = target("covered", {27, 0, 30});
    block("Wall", {28.5f, 1.5f, 30}, {0.3f, 3, 3});
    frame();
    thrown[0]->explode();
    frame();
    EXPECT_LE(near.hitPoints, 0);
    EXPECT_LE(edge.hitPoints, 0) << "half the centre's damage still kills at the edge";
    EXPECT_TRUE(far.hits.empty());
    EXPECT_TRUE(covered.hits.empty()) << "the wall shields it";
    ASSERT_EQ(near.hits.size(), 1u) << "one hit per character, however many colliders it has";
    EXPECT_EQ(near.hits[0].means, MeansOfDeath::Grenade);
    EXPECT_EQ(near.hits[0].weapon, WeaponName::Grenade);
    // Only near and edge died.
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(Weapons, TheInventorySwitchesBetweenItsTwoSlotsWithAShortAnimation) {
    spawnPlayer({0, 0.05f, 0});
    Weapon& m4 = addWeapon(WeaponName::M4, WeaponClass::Rifle);
    Weapon& pistol = addWeapon(WeaponName::M1911, WeaponClass::Pistol);
    Weapon& ak = addWeapon(WeaponName::AK47, WeaponClass::Rifle);
    // The weapon stays in the rig but is not carried: switching to it is refused, while find still
    // returns it at the end.
    ak.haveWeapon = false;
    rig->equip(WeaponName::M4, WeaponName::M1911);
    frame();
    EXPECT_EQ(rig->weapon(GunType::Primary), &m4);
    EXPECT_EQ(rig->weapon(GunType::Secondry), &pistol);
    EXPECT_EQ(rig->weapon(GunType::Current), &m4);
    EXPECT_TRUE(m4.gameObject().activeSelf());
    EXPECT_FALSE(pistol.gameObject().activeSelf());
    EXPECT_FALSE(rig->switchTo(WeaponName::AK47)) << "not carried";
    EXPECT_FALSE(rig->switchTo(WeaponName::M4)) << "already in hand";
    controls->selectNextPress = true;
    frame();
    // Cleared after a single frame, so that one press makes one switch.
    controls->selectNextPress = false;
    EXPECT_TRUE(rig->switching());
    run(0.1);
    EXPECT_LT(m4.transform().localPosition().y, m4.restPosition().y - 0.05f) << "the old weapon drops out of view";
    // Half a second after the press the switch has to be complete, with the new weapon active and
    // back at its rest position.
    run(0.4);
    EXPECT_FALSE(rig->switching());
    EXPECT_EQ(rig->weapon(GunType::Current), &pistol);
    EXPECT_TRUE(pistol.gameObject().activeSelf());
    EXPECT_FALSE(m4.gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(pistol.transform().localPosition(), pistol.restPosition()), 0, 1e-4f);
    EXPECT_EQ(rig->find(WeaponName::AK47), &ak);
}

TEST_F(Weapons, TheCrosshairReportsUsableItemsAndUsingOneTakesIt) {
    spawnPlayer({0, 0.05f, 0});
    Weapon& rifle = arm(WeaponName::M4, WeaponClass::Rifle);
    rifle.reserveAmmo = 10;
    std::vector<bool> changes;
    // The event should come only when the state changes, so the list holds the exact sequence and
    // a repeated report would show as an extra entry.
    ShooterEvents::of(world).usableItemChanged.subscribe([&](bool on, GameObject*) { changes.push_back(on); });
    GameObject& box = block("AmmoBox", {0, 0.3f, 2}, {0.5f, 0.5f, 0.5f});
    auto& pickup = box.addComponent<Pickup>();
    pickup.kind = PickupKind::Ammo;
    pickup.amount = 30;
    // Set off to the side, so that looking straight ahead at the ammunition box doesn't meet it.
    GameObject& kit = block("Medkit", {1.2f, 0.3f, 1.2f}, {0.5f, 0.5f, 0.5f});
    kit.addComponent<Pickup>().kind = PickupKind::Health;
    kit.getComponent<Pickup>()->amount = 25;
    lookAt({0, 0.3f, 2});
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    lookAt({0, 3, 20});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    lookAt({0, 0.3f, 2});
    controls->usePress = true;
    frame();
    controls->usePress = false;
    frame(2);
    EXPECT_EQ(rifle.reserveAmmo, 40);
    // The last false comes without looking away: the box was taken, so nothing usable is left
    // under the crosshairs.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
    auto* player = body->getComponent<FPSPlayer>();
    // 90 plus the kit's 25 would be 115, so the limit of 100 is what gets tested.
    player->hitPoints = 90;
    lookAt({1.2f, 0.3f, 1.2f});
    controls->usePress = true;
    frame();
    controls->usePress = false;
    frame(2);
    EXPECT_FLOAT_EQ(player->hitPoints, 100) << "healing stops at the maximum";
}

TEST_F(Weapons, ThePlayersHurtRemembersWhereItCameFrom) {
    spawnPlayer({0, 0.05f, 0});
    frame();
    auto* player = body->getComponent<FPSPlayer>();
    struct Case {
        glm::vec3 attacker;
        float bearing;
    };
    const Case cases[] = {{{0, 0, 10}, 0}, {{10, 0, 0}, 90}, {{-10, 0, 0}, -90}, {{0, 0, -10}, 180}};
    for (const Case& c : cases) {
        GameObject& enemy = world.createObject("Enemy");
        enemy.transform().setPosition(c.attacker);
        player->ApplyDamage({.amount = 1, .attacker = &enemy.transform(), .means = MeansOfDeath::Melee});
        // Directly behind may come out as 180 or -180, so the size is compared for every case and
        // the sign only for the others. Positive bearings are to the player's right.
        EXPECT_NEAR(std::abs(player->attackerBearing()), std::abs(c.bearing), 0.5f) << c.bearing;
        if (c.bearing != 180) {
            EXPECT_NEAR(player->attackerBearing(), c.bearing, 0.5f);
        }
        EXPECT_TRUE(player->lastHurtWasMelee);
        world.destroy(enemy);
    }
    // Four hurts of 1 each, taken from 100.
    EXPECT_FLOAT_EQ(player->hitPoints, 96);
}

}  // namespace
}  // namespace quarn::shooter
