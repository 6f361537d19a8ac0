/*
 * Drives a two-truck convoy along a spline into trigger volumes and checks what an explosion, or
 * simply arriving, does to the mission. Each test builds its own Convoy, whose constructor wires
 * the HUD, road, trucks and volumes together. Tests then step the frames by hand, so movement,
 * fades and delays advance through the fixture's helpers. The usual order is to drive, explode and
 * wait, because a zone must have noticed the lead truck before the explosion is announced.
 */
#include "game/convoy/truck_damage.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/hud/in_game_ui_manager.h"
#include "kits/shooter/world/explosive_object.h"
#include "tests/game/mission/campaign_fixture.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kZoneZ = 20, kEscapeZ = 60;

// A missing controller counts as not ended, which also keeps a null Instance from being read.
bool ended() { return GameController::Instance && GameController::Instance->ended(); }

// A straight road along +z: a kill zone at 20 m, an escape point at 60 m, the lead truck "Main"
// and its escort riding spline controllers, the defenders waiting inactive, a barrel beside the road.
struct Convoy : testing::CampaignScene {
    spline::Spline* road = nullptr;
    TruckDamage* zone = nullptr;
    TruckDamage* escape = nullptr;
    GameObject* lead = nullptr;
    GameObject* escort = nullptr;
    GameObject* intact = nullptr;
    GameObject* wreck = nullptr;
    GameObject* defenders = nullptr;
    InGameUiManager* hud = nullptr;

    // Objects are made inactive, given their components and fields, and only then switched on, so
    // whatever runs on activation finds them filled in. The trucks, wreck and defenders come
    // before the volumes because the kill zone stores pointers to them.
    Convoy() {
        buildScene();
        GameObject& ui = world.createObject("HUD", nullptr, false);
        hud = &ui.addComponent<InGameUiManager>();
        GameObject& fader = world.createObject("Fader", &ui.transform());
        hud->Fader = &fader.addComponent<Image>();
        fader.addComponent<CanvasGroup>().alpha = 0;  // clear, as the HUD starts
        ui.setActive(true);
        GameObject& path = world.createObject("Road", nullptr, false);
        road = &path.addComponent<spline::Spline>();
        road->points = {{0, 0, 0}, {0, 0, 100}};
        path.setActive(true);
        lead = &vehicle("Main", true, 4);
        intact = &world.createObject("Body", &lead->transform());
        wreck = &world.createObject("Wreck", &lead->transform(), false);
        escort = &vehicle("Escort", true, 0);
        defenders = &world.createObject("Defenders", nullptr, false);
        zone = &volume("Kill Zone", kZoneZ, false);
        escape = &volume("Escape Point", kEscapeZ, true);
    }

    GameObject& vehicle(const char* name, bool onSpline, float initialDistance) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.addComponent<BoxCollider>().size = {2.5f, 3, 7};
        auto& body = o.addComponent<Rigidbody>();
        // Kinematic, so a truck goes where its controller or a test puts it. The two trucks start
        // 4 m apart and are 7 m long, and their contact must not push them off the road.
        body.isKinematic = true;
        body.useGravity = false;
        if (onSpline) {
            auto& controller = o.addComponent<spline::SplineController>();
            controller.spline = road;
            // Parked until driveLeadTo gives it a speed.
            controller.speed = 0;
            controller.initialDistance = initialDistance;
        }
        o.setActive(true);
        return o;
    }
    // exitGame picks the role: an escape point gets only the flag, while a kill zone is also given
    // the trucks to stop, the bodies to swap and the defenders to release.
    TruckDamage& volume(const char* name, float z, bool exitGame) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.transform().setPosition({0, 1, z});
        auto& box = o.addComponent<BoxCollider>();
        box.isTrigger = true;
        // At 10 m deep, the kill zone covers 15 to 25 m of the road and the escape point 55 to 65
        // m. A truck reaches 3.5 m ahead of and behind its centre, so it touches a volume well
        // before its centre is inside.
        box.size = {8, 4, 10};
        auto& place = o.addComponent<TruckDamage>();
        place.ExitGame = exitGame;
        if (!exitGame) {
            place.NormalTruck = intact;
            place.DestroyTruck = wreck;
            place.Enemys = defenders;
            place.t1 = lead;
            place.t2 = escort;
        }
        o.setActive(true);
        return place;
    }

    spline::SplineController& controllerOf(GameObject& o) { return *o.getComponent<spline::SplineController>(); }
    // Drives the convoy at 20 m/s until the lead truck's centre is at z.
    void driveLeadTo(float z) {
        // One speed for both keeps their distance along the road.
        controllerOf(*lead).speed = controllerOf(*escort).speed = 20;
        // The cap of 600 frames, 10 s, ends the loop if the truck never gets there. At 20 m/s a
        // frame covers a third of a metre, so the truck stops at most about that far past z.
        for (int i = 0; i < 600 && lead->transform().position().z < z; ++i) world.frame(kFrame);
        controllerOf(*lead).speed = controllerOf(*escort).speed = 0;
        // A few frames at rest let the volumes register who entered or left.
        run(0.1);
    }
    void explodeBarrel() {
        GameObject& o = world.createObject("Barrel", nullptr, false);
        o.transform().setPosition({30, 0.5f, 0});  // far from everything: only the announcement matters
        auto& barrel = o.addComponent<shooter::ExplosiveObject>();
        o.setActive(true);
        barrel.Detonate();
        world.frame(kFrame);
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
    }
    bool fadingToBlack() const { return hud->isFading && hud->targetAlpha == 1; }
    // Looks at whether the controllers are enabled and not at their speed, so a convoy parked at
    // speed 0 still counts as moving.
    bool convoyMoving() { return controllerOf(*lead).enabled() && controllerOf(*escort).enabled(); }
};

TEST(TruckDamage, OnlyAKillZoneBecomesTheInstance) {
    Convoy convoy;
    // The escape point is created after the kill zone, so it would show here if the latest volume
    // took over the Instance.
    EXPECT_EQ(TruckDamage::Instance.get(), convoy.zone);
}

TEST(TruckDamage, AnExplosionWhileTheLeadTruckIsOutsideTheZoneChangesNothing) {
    Convoy convoy;
    convoy.run(0.1);
    convoy.explodeBarrel();
    EXPECT_FALSE(convoy.fadingToBlack());
    // Waits past the delay, so that defenders released late by mistake would be caught too.
    convoy.run(TruckDamage::kDefendersDelay + 0.5);
    EXPECT_FALSE(convoy.zone->inRange);
    EXPECT_TRUE(convoy.intact->activeSelf());
    EXPECT_FALSE(convoy.wreck->activeSelf());
    EXPECT_FALSE(convoy.defenders->activeSelf());
    EXPECT_TRUE(convoy.convoyMoving());
}

TEST(TruckDamage, AnExplosionWithTheLeadTruckInsideWrecksItStopsTheConvoyAndReleasesTheDefendersLater) {
    Convoy convoy;
    convoy.driveLeadTo(kZoneZ);
    ASSERT_TRUE(convoy.zone->inRange);
    EXPECT_EQ(convoy.zone->truck.get(), &convoy.controllerOf(*convoy.lead));
    // Taken before the explosion, to compare with the wreck after it has changed parent.
    const glm::vec3 burntAt = convoy.lead->transform().position();
    convoy.explodeBarrel();
    EXPECT_TRUE(convoy.fadingToBlack()) << "the swap hides under the fade";
    EXPECT_TRUE(convoy.wreck->activeSelf());
    EXPECT_FALSE(convoy.intact->activeSelf());
    // The wreck now hangs under the zone, so it no longer depends on the lead truck's object. Its
    // world position must survive the change of parent.
    EXPECT_EQ(convoy.wreck->transform().parent(), &convoy.zone->transform());
    EXPECT_NEAR(glm::length(convoy.wreck->transform().position() - burntAt), 0, 1e-3f) << "it stays where it burnt";
    EXPECT_FALSE(convoy.controllerOf(*convoy.lead).enabled());
    EXPECT_FALSE(convoy.controllerOf(*convoy.escort).enabled());
    // Stops just short of the release, and the next 0.2 s crosses it. The frame run inside
    // explodeBarrel already counts towards the delay.
    convoy.run(TruckDamage::kDefendersDelay - 0.1);
    EXPECT_FALSE(convoy.defenders->activeSelf());
    convoy.run(0.2);
    EXPECT_TRUE(convoy.defenders->activeSelf());
    EXPECT_FALSE(ended()) << "the mission goes on: the defenders are still to fight";
}

TEST(TruckDamage, ASecondExplosionInTheZoneRepeatsTheDestruction) {
    Convoy convoy;
    convoy.driveLeadTo(kZoneZ);
    convoy.explodeBarrel();
    convoy.run(TruckDamage::kDefendersDelay + 0.1);
    ASSERT_TRUE(convoy.defenders->activeSelf());
    EXPECT_TRUE(convoy.zone->inRange) << "the truck's collider stays in the zone";
    // Puts the first explosion's results back by hand, so the second one has to produce them
    // again.
    convoy.defenders->setActive(false);
    convoy.intact->setActive(true);
    // The first fade must be over, or its leftover state would satisfy the fade check after the
    // second explosion.
    for (int i = 0; i < 600 && convoy.hud->isFading; ++i) convoy.run(kFrame);
    ASSERT_FALSE(convoy.hud->isFading) << "the first fade is over";
    convoy.explodeBarrel();
    EXPECT_TRUE(convoy.fadingToBlack());
    EXPECT_TRUE(convoy.wreck->activeSelf());
    EXPECT_FALSE(convoy.intact->activeSelf());
    convoy.run(TruckDamage::kDefendersDelay + 0.1);
    EXPECT_TRUE(convoy.defenders->activeSelf());
}

TEST(TruckDamage, LeavingTheZoneBeforeTheExplosionSparesTheTruck) {
    Convoy convoy;
    convoy.driveLeadTo(kZoneZ);
    ASSERT_TRUE(convoy.zone->inRange);
    // At 35 m the truck's rear is at about 31.5 m, clear of the zone's end at 25 m.
    convoy.driveLeadTo(kZoneZ + 15);
    EXPECT_FALSE(convoy.zone->inRange);
    convoy.explodeBarrel();
    EXPECT_FALSE(convoy.wreck->activeSelf());
    EXPECT_TRUE(convoy.convoyMoving());
}

TEST(TruckDamage, OnlyACollidersNamedMainThatRidesASplineIsTheLeadTruck) {
    struct Case {
        const char* name;
        bool onSpline;
    };
    // Each case meets one half of the condition: the right name without a spline, then a spline
    // with the wrong name.
    for (Case c : {Case{"Main", false}, Case{"Escort", true}}) {
        Convoy convoy;
        // The convoy's own trucks stay parked near the start, short of both volumes, so they
        // cannot set off either one.
        GameObject& other = convoy.vehicle(c.name, c.onSpline, 0);
        other.transform().setPosition({0, 0, kZoneZ});
        convoy.run(0.1);
        EXPECT_FALSE(convoy.zone->inRange) << c.name;
        convoy.explodeBarrel();
        EXPECT_FALSE(convoy.wreck->activeSelf()) << c.name;
        other.transform().setPosition({0, 0, kEscapeZ});
        convoy.run(0.1);
        EXPECT_FALSE(ended()) << c.name << " at the escape point";
    }
}

TEST(TruckDamage, TheLeadTruckReachingTheEscapePointLosesTheMission) {
    Convoy convoy;
    // Stops at about 48 m with the front near 52 m, short of the escape point's edge at 55 m. The
    // drive also crosses the kill zone, which without an explosion must not end the mission.
    convoy.driveLeadTo(kEscapeZ - 12);
    EXPECT_FALSE(ended());
    convoy.driveLeadTo(kEscapeZ);
    EXPECT_TRUE(ended());
    EXPECT_EQ(TruckDamage::Instance.get(), convoy.zone);
}

}  // namespace
}  // namespace quarn::game
