/*
 * Checks which enter, stay and exit hooks a trigger volume and the objects crossing it receive,
 * and in which step. SetUp places a trigger box at the origin and a kinematic sphere outside it,
 * and the probes on both write to one shared journal. A test moves an object through its
 * transform, runs a fixed step and compares the journal with the expected lines, order included.
 * The journal grows until it is cleared, so a test clears it when earlier hooks would get in the
 * way.
 */
#include "tests/engine/physics/contact_probe.h"
#include "tests/engine/physics/physics_fixture.h"

namespace quarn {
namespace {

using testing::ContactProbe;
using Journal = std::vector<std::string>;

class Triggers : public testing::PhysicsFixture {
protected:
    Journal& j = journal;
    GameObject* volume = nullptr;
    GameObject* visitor = nullptr;

    void SetUp() override {
        volume = &box("volume", {0, 0, 0}, glm::vec3(2), true);
        volume->addComponent<ContactProbe>(&j);
        visitor = &sphere("visitor", {-5, 0, 0});
        // Kinematic, so the sphere stays where a test puts it instead of falling or being pushed.
        body(*visitor, 1, true);
        visitor->addComponent<ContactProbe>(&j);
    }
    // Clears before the move, so the result holds just what the move and its one step wrote. It is
    // a copy that later steps leave alone.
    Journal stepTo(glm::vec3 position) {
        j.clear();
        visitor->transform().setPosition(position);
        step();
        return j;
    }
};

// The box reaches x = 1 and the sphere's radius is 0.5, so they touch while the centre is within
// 1.5 of the origin: -0.8 and 0.5 are inside, 1.6 leaves a gap of 0.1.
TEST_F(Triggers, EnterStayExitAcrossFixedSteps) {
    EXPECT_EQ(stepTo({-5, 0, 0}), Journal{});
    EXPECT_EQ(stepTo({-0.8f, 0, 0}), (Journal{"volume.enter:visitor", "visitor.enter:volume"}));
    EXPECT_EQ(stepTo({0, 0, 0}), (Journal{"volume.stay:visitor", "visitor.stay:volume"}));
    EXPECT_EQ(stepTo({0.5f, 0, 0}), (Journal{"volume.stay:visitor", "visitor.stay:volume"}));
    EXPECT_EQ(stepTo({1.6f, 0, 0}), (Journal{"volume.exit:visitor", "visitor.exit:volume"}))
        << "a sphere 0.1 beyond the face has left, though Bullet keeps a contact point that near";
    EXPECT_EQ(stepTo({5, 0, 0}), Journal{});
}

TEST_F(Triggers, NoFixedStepMeansNoHooks) {
    visitor->transform().setPosition({0, 0, 0});
    // At time scale 0 the frame adds no fixed time, so the overlap goes unnoticed until step()
    // below.
    world.time().timeScale = 0;
    world.frame(0.1);
    EXPECT_TRUE(j.empty());
    world.time().timeScale = 1;
    step();
    EXPECT_EQ(j, (Journal{"volume.enter:visitor", "visitor.enter:volume"}));
}

// A plain function pointer, so the lambdas given for it must not capture anything.
struct SwitchOff {
    const char* name;
    void (*apply)(World&, GameObject&);
};

class TriggerSwitchOff : public Triggers, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(TriggerSwitchOff, InsideTheVolumeGivesOneExit) {
    // One step to enter and one to stay, so the pair is settled before it is broken.
    stepTo({0, 0, 0});
    stepTo({0, 0, 0});
    j.clear();
    GetParam().apply(world, *visitor);
    EXPECT_EQ(j, Journal{"volume.exit:visitor"}) << "the partner hears it at once; the switched-off side does not";
    j.clear();
    step(3);
    EXPECT_TRUE(j.empty()) << "exit comes once";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerSwitchOff,
    ::testing::Values(SwitchOff{"Deactivate", [](World&, GameObject& o) { o.setActive(false); }},
                      SwitchOff{"DisableCollider", [](World&, GameObject& o) { o.getComponent<Collider>()->setEnabled(false); }},
                      SwitchOff{"Destroy", [](World& w, GameObject& o) { w.destroy(o); w.frame(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, ReactivatedInsideEntersAgain) {
    stepTo({0, 0, 0});
    visitor->setActive(false);
    // Lets the switch-off play out before the clear, so the journal below shows the return alone,
    // as an enter and not a stay.
    step();
    j.clear();
    visitor->setActive(true);
    step();
    EXPECT_EQ(j, (Journal{"volume.enter:visitor", "visitor.enter:volume"}));
}

TEST_F(Triggers, StaticColliderMovedIntoVolumeCounts) {
    // A spawn point without a body, carried by its transform.
    GameObject& spawn = box("spawn", {10, 0, 0}, glm::vec3(0.5f));
    spawn.tag = "npcSpawn";
    step();
    j.clear();
    spawn.transform().setPosition({0.5f, 0, 0});
    step();
    // The spawn carries no probe, so the volume's line is the only one.
    EXPECT_EQ(j, (Journal{"volume.enter:spawn"}));
}

// Pairs of objects that stood still since the last step are not tested again: what they touched
// they keep touching, every step, until one of them moves away.
struct StillPartner {
    const char* name;
    bool kinematicBody;  // the crate rides a kinematic body, or has no body at all
    bool volumeLeaves;   // the volume moves away from the crate, or the crate from the volume
};

class StillPartners : public Triggers, public ::testing::WithParamInterface<StillPartner> {};

TEST_P(StillPartners, StayUntilOneMovesAway) {
    GameObject& crate = sphere("crate", {0.5f, 0, 0}, 0.4f);
    if (GetParam().kinematicBody) body(crate, 1, true);
    crate.addComponent<ContactProbe>(&j);
    step();
    ASSERT_EQ(j, (Journal{"volume.enter:crate", "crate.enter:volume"}));
    for (int i = 0; i < 3; ++i) {
        j.clear();
        step();
        EXPECT_EQ(j, (Journal{"volume.stay:crate", "crate.stay:volume"})) << "still step " << i;
    }
    // Off the volume's corner, their bounds still overlapping: Bullet keeps the pair, only a test ends it.
    j.clear();
    // Both branches end with the crate 1.35 right of and above the volume's centre. The corner at
    // (1, 1) is then 0.35 * sqrt(2) = 0.495 from the crate's centre, more than its 0.4 radius,
    // while its bounds start at 0.95, inside the volume's.
    if (GetParam().volumeLeaves) {
        volume->transform().setPosition(glm::vec3(0.5f, 0, 0) - glm::vec3(1.35f, 1.35f, 0));
    } else {
        crate.transform().setPosition({1.35f, 1.35f, 0});
    }
    step();
    EXPECT_EQ(j, (Journal{"volume.exit:crate", "crate.exit:volume"}));
}

INSTANTIATE_TEST_SUITE_P(Partners, StillPartners,
                         ::testing::Values(StillPartner{"BodilessCrateLeaves", false, false},
                                           StillPartner{"KinematicCrateLeaves", true, false},
                                           StillPartner{"VolumeLeavesBodilessCrate", false, true},
                                           StillPartner{"VolumeLeavesKinematicCrate", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, HookSwitchingOffAnotherColliderIsQueued) {
    GameObject& bystander = sphere("bystander", {0, 0.5f, 0}, 0.3f);
    body(bystander, 1, true);
    // The bystander must already be inside, or its switch-off would have no exit to give.
    step();
    volume->getComponent<ContactProbe>()->onEnter = [&](Collider& other) {
        if (other.gameObject().name == "visitor") bystander.setActive(false);
    };
    const Journal heard = stepTo({0, 0, 0});
    const auto enter = std::find(heard.begin(), heard.end(), "volume.enter:visitor");
    const auto exit = std::find(heard.begin(), heard.end(), "volume.exit:bystander");
    ASSERT_NE(enter, heard.end());
    ASSERT_NE(exit, heard.end());
    EXPECT_LT(enter - heard.begin(), exit - heard.begin()) << "the switch-off waits for the step's hooks";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "volume.exit:bystander"), 1);
    EXPECT_TRUE(physics.raycastAll({0, 0.5f, -5}, {0, 0, 1}, 10, kAllLayers, QueryTriggerInteraction::Ignore).empty());
    EXPECT_EQ(stepTo({0, 0, 0}), (Journal{"volume.stay:visitor", "visitor.stay:volume"}));
}

}  // namespace
}  // namespace quarn
