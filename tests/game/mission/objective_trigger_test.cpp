/*
 * Walks bodies in and out of trigger volumes and watches what the HUD, the level's count and the
 * minimap marker do. An ordinary objective goes from an offer on entering, through a press, to
 * being counted five seconds later, whereas a last objective counts on entering. A second kind of
 * trigger switches a climb volume on. Physics reports who is inside, so frames have to run after
 * each move before the outcome is checked.
 */
#include "game/mission/objective_trigger.h"

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/edge_climb_trigger_activate.h"
#include "kits/minimap/map_marker.h"
#include "kits/shooter/player/edge_climb_volume.h"
#include "tests/game/mission/campaign_fixture.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

constexpr double kFrame = 1.0 / 60;
// The objective volume is four units wide around z = 10, reaching from 8 to 12, so this point is
// well clear of it.
constexpr glm::vec3 kOutside{0, 1, -10};

// An objective level with one trigger volume ahead of the player, who is moved in and out of it.
struct ObjectiveScene : testing::CampaignScene {
    LevelController* level = nullptr;
    GameObject* player = nullptr;
    ObjectiveTrigger* trigger = nullptr;
    GameObject* visual = nullptr;
    int actions = 0;

    // The volume stays inactive until its collider, marker and trigger fields are set, so the
    // trigger starts with its final settings. Only an objective that is not the last gets a
    // visual, which begins hidden and appears on the press.
    ObjectiveScene(bool lastObjective, bool hostage) {
        level = &buildScene();
        level->ObjectiveMission = true;
        level->totalObjectives = 2;
        GameObject& volume = world.createObject("Objective", levelRoot ? &levelRoot->transform() : nullptr, false);
        volume.transform().setPosition({0, 1, 10});
        auto& box = volume.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 4, 4};
        volume.addComponent<minimap::MapMarker>();  // hidden until the trigger starts
        trigger = &volume.addComponent<ObjectiveTrigger>();
        trigger->lastObjective = lastObjective;
        trigger->Hostage = hostage;
        trigger->OnAction.addListener([this] { ++actions; });
        if (!lastObjective) {
            visual = &world.createObject("Bomb", &volume.transform(), false);
            trigger->objective = visual;
        }
        volume.setActive(true);
        player = &mover("Player", "Player");
    }
    // Bodies made here differ in nothing but name and tag, so a crate that gets no response shows
    // that the trigger tells the player apart. They are kinematic: they stay where a test puts
    // them.
    GameObject& mover(const char* name, const char* tag) {
        GameObject& body = world.createObject(name, nullptr, false);
        body.tag = tag;
        body.transform().setPosition(kOutside);
        auto& capsule = body.addComponent<CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        auto& rb = body.addComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        body.setActive(true);
        return body;
    }
    void moveTo(GameObject& body, glm::vec3 to) {
        // The tenth of a second, six frames, gives physics time to report the entry or exit.
        body.transform().setPosition(to);
        run(0.1);
    }
    void enter() { moveTo(*player, {0, 1, 10}); }
    void leave() { moveTo(*player, kOutside); }
    void run(double seconds) {
        // The small margin keeps rounding from adding a frame: six steps of 1/60 may sum to just
        // under 0.1, and a plain comparison would then run a seventh.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
    }
    bool markerPresent() const { return trigger->gameObject().getComponent<minimap::MapMarker>() != nullptr; }
};

TEST(ObjectiveTrigger, ItsMarkerShowsOnTheMinimapAsAnObjectiveFromTheStart) {
    ObjectiveScene scene(false, false);
    scene.run(0.1);
    auto* marker = scene.trigger->gameObject().getComponent<minimap::MapMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->shown);
    EXPECT_EQ(marker->kind, minimap::MarkerKind::Objective);
}

TEST(ObjectiveTrigger, OffersTheButtonInsideAndCountsOnceFiveSecondsAfterThePress) {
    ObjectiveScene scene(false, false);
    scene.run(kFrame);
    scene.moveTo(scene.mover("Crate", "Untagged"), {0, 1, 10});
    EXPECT_TRUE(scene.hud->calls.empty()) << "only the player is seen";
    scene.enter();
    EXPECT_TRUE(scene.hud->offered);
    EXPECT_EQ(scene.hud->kind, MpButtonType::BombPlant);
    EXPECT_GE(scene.logged("Player In Area"), 1);
    scene.leave();
    EXPECT_FALSE(scene.hud->offered) << "leaving withdraws the offer";
    scene.enter();
    ASSERT_TRUE(scene.hud->offered);
    // Slowed before the press to show that pressing restores normal speed.
    scene.world.time().timeScale = 0.5f;
    scene.hud->press();
    EXPECT_FALSE(scene.hud->offered) << "pressing hides the button";
    EXPECT_TRUE(scene.visual->activeSelf());
    EXPECT_FALSE(scene.trigger->gameObject().getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(scene.world.time().timeScale, 1.0f);
    // The exact number of HUD calls is kept, so even an offer made and withdrawn again would be
    // noticed.
    const std::size_t callsAfterPress = scene.hud->calls.size();
    scene.leave();
    scene.enter();
    EXPECT_EQ(scene.hud->calls.size(), callsAfterPress) << "with its volume off the trigger sees no one";
    scene.run(4.6);  // 4.8 s since the press
    EXPECT_EQ(scene.level->ObjectiveCompleted, 0);
    EXPECT_TRUE(scene.visual->activeSelf());
    // Brings the time since the press to about 5.1 s, just past the delay.
    scene.run(0.3);
    EXPECT_EQ(scene.level->ObjectiveCompleted, 1);
    EXPECT_EQ(scene.actions, 1);
    EXPECT_TRUE(scene.trigger->once);
    EXPECT_FALSE(scene.visual->activeSelf());
    EXPECT_TRUE(scene.markerPresent()) << "the marker lingers a second";
    scene.run(1.1);
    EXPECT_FALSE(scene.markerPresent());
    // Longer than the whole five-second delay, so a second count would have shown by now.
    scene.run(6);
    EXPECT_EQ(scene.level->ObjectiveCompleted, 1);
    EXPECT_EQ(scene.actions, 1);
}

TEST(ObjectiveTrigger, ALastObjectiveCountsOnEnteringAndOnlyOnce) {
    ObjectiveScene scene(true, true);
    // Lowered from the fixture's two before the player enters, so this one objective is enough to
    // complete the level.
    scene.level->totalObjectives = 1;
    scene.run(kFrame);
    scene.enter();
    EXPECT_TRUE(scene.hud->offered) << "the offer stays until the player leaves";
    EXPECT_EQ(scene.hud->kind, MpButtonType::Hostage);
    EXPECT_EQ(scene.level->ObjectiveCompleted, 1);
    EXPECT_EQ(scene.actions, 1);
    EXPECT_EQ(scene.completions, 1) << "no kills needed, one objective";
    scene.leave();
    EXPECT_FALSE(scene.hud->offered);
    // A second entry must change nothing, neither the count, the action nor the completion.
    scene.enter();
    EXPECT_EQ(scene.level->ObjectiveCompleted, 1);
    EXPECT_EQ(scene.actions, 1);
    EXPECT_EQ(scene.completions, 1);
    scene.run(1.1);
    EXPECT_FALSE(scene.markerPresent());
}

TEST(EdgeClimbTriggerActivate, AnythingEnteringSwitchesTheClimbVolumeOnForGood) {
    ObjectiveScene scene(false, false);
    GameObject& ledge = scene.world.createObject("Ledge climb", nullptr, false);
    ledge.transform().setPosition({20, 1, 0});
    auto& climb = ledge.addComponent<BoxCollider>();
    climb.isTrigger = true;
    climb.setEnabled(false);
    ledge.addComponent<shooter::EdgeClimbVolume>();
    ledge.setActive(true);
    GameObject& switcher = scene.world.createObject("Climb switch", nullptr, false);
    // The switch sits ten units from the ledge, so the crate entering it does not touch the climb
    // volume itself.
    switcher.transform().setPosition({20, 1, -10});
    auto& volume = switcher.addComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {4, 4, 4};
    switcher.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = &climb;
    switcher.setActive(true);
    // An untagged body is used because this trigger, unlike the objective, reacts to more than the
    // player.
    GameObject& crate = scene.mover("Crate", "Untagged");
    scene.run(kFrame);
    EXPECT_FALSE(climb.enabled());
    scene.moveTo(crate, {20, 1, -10});
    EXPECT_TRUE(climb.enabled());
    // Leaving must not undo the switch.
    scene.moveTo(crate, kOutside);
    EXPECT_TRUE(climb.enabled());
}

}  // namespace
}  // namespace quarn::game
