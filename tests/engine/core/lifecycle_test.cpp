/*
 * Steps small worlds with frame() and compares the hook calls that Probe components write to a
 * journal with the expected order. Awake and enable run as soon as an object first becomes active,
 * start waits for the next frame and comes ahead of that frame's updates, and destruction waits
 * for the frame's end. Other cases cover object lookup, reused slots, the per-frame hook lists and
 * the separation of worlds.
 */
#include "engine/core/world.h"
#include "tests/engine/core/probe.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using testing::Probe;
using Journal = std::vector<std::string>;

TEST(Lifecycle, SmallTreeRunsHooksInOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject& root = world.createObject("root", nullptr, false);
    root.addComponent<Probe>(&j, "a");
    root.addComponent<Probe>(&j, "b");
    GameObject& child = world.createObject("child", &root.transform(), false);
    child.addComponent<Probe>(&j, "c");
    EXPECT_TRUE(j.empty()) << "inactive objects get no creation hooks";

    root.setActive(true);
    // Each component gets awake and enable together before the next one's turn, rather than all
    // awakes first.
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable", "b.awake", "b.enable"})) << "inactive child skipped";
    j.clear();

    world.frame(1.0 / 60);
    EXPECT_EQ(j, (Journal{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
    j.clear();

    child.setActive(true);
    EXPECT_EQ(j, (Journal{"c.awake", "c.enable"}));
    j.clear();
    world.frame(1.0 / 60);
    // Only c is new, so only c gets start, ahead of every update; the updates then all finish
    // before the first late update.
    EXPECT_EQ(j, (Journal{"c.start", "a.update", "b.update", "c.update", "a.late", "b.late", "c.late"}));
    j.clear();

    root.setActive(false);
    EXPECT_EQ(j, (Journal{"a.disable", "b.disable", "c.disable"}));
    j.clear();
    root.setActive(true);
    EXPECT_EQ(j, (Journal{"a.enable", "b.enable", "c.enable"})) << "creation runs once";
    j.clear();

    // Taken while both objects are alive; the two references must turn empty once the root is
    // destroyed together with its child.
    Ref<GameObject> rootRef(root);
    Ref<Probe> probeRef(child.getComponent<Probe>());
    world.destroy(root);
    EXPECT_TRUE(rootRef) << "destruction waits for the end of the frame";
    world.frame(1.0 / 60);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(probeRef);
    // The root's second component writes the last entry, so the child's component was destroyed
    // before it.
    EXPECT_EQ(j.back(), "b.destroy");
    EXPECT_NE(std::find(j.begin(), j.end(), "c.destroy"), j.end());
}

TEST(Lifecycle, ComponentEnabledDuringPassStartsNextPass) {
    struct Spawner : Component {
        Journal* j;
        explicit Spawner(Journal* journal) : j(journal) {}
        Spawner(const Spawner&) = default;
        void update() override {
            // Inside update(), addComponent() runs awake and enable at once, but the new Probe
            // gets its start and first update in the next frame. The flag keeps later frames from
            // adding more.
            if (!spawned) gameObject().addComponent<Probe>(j, "late-comer");
            spawned = true;
        }
        bool spawned = false;
    };
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.createObject("o").addComponent<Spawner>(&j);
    world.frame(0.016);
    EXPECT_EQ(j, (Journal{"late-comer.awake", "late-comer.enable"}));
    j.clear();
    world.frame(0.016);
    EXPECT_EQ(j, (Journal{"late-comer.start", "late-comer.update", "late-comer.late"}));
}

TEST(Lifecycle, QuitHookReachesEveryComponent) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.createObject("on").addComponent<Probe>(&j, "on");
    world.createObject("off", nullptr, false).addComponent<Probe>(&j, "off");
    // Drops the awake and enable entries of the active object so that only quit is compared.
    j.clear();
    world.quit();
    // The inactive object never woke, yet it is told to quit as well.
    EXPECT_EQ(j, (Journal{"on.quit", "off.quit"}));
}

TEST(Lifecycle, HandlesOfReusedSlotsStayEmpty) {
    World world;
    Ref<GameObject> first(world.createObject("first"));
    world.destroy(*first);
    world.frame(0.016);
    GameObject& second = world.createObject("second");
    EXPECT_FALSE(first);
    EXPECT_EQ(first.handle().index, second.handle().index) << "the slot is reused with a new generation";
}

TEST(Lifecycle, IdleComponentsLeaveThePerFrameLists) {
    struct Idle : Component {};
    struct Ticking : Component {
        int ticks = 0;
        void update() override { ++ticks; }
    };
    World world;
    GameObject& o = world.createObject("o");
    for (int i = 0; i < 10; ++i) o.addComponent<Idle>();
    auto& ticking = o.addComponent<Ticking>();
    world.frame(0.02);  // one fixed step too
    world.frame(0.02);
    EXPECT_EQ(world.hookCounts().update, 1u) << "only the component that overrides update";
    EXPECT_EQ(world.hookCounts().fixedUpdate, 0u);
    EXPECT_EQ(world.hookCounts().lateUpdate, 0u);
    EXPECT_EQ(ticking.ticks, 2);
    // Switching off and on lists Ticking again just once: the count stays 1 and the next frame
    // adds a single tick.
    o.setActive(false);
    o.setActive(true);
    world.frame(0.02);
    EXPECT_EQ(world.hookCounts().update, 1u) << "re-enabling does not list the idle ones again";
    EXPECT_EQ(ticking.ticks, 3);
}

TEST(Lifecycle, FindersSeeActiveObjectsOnly) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject& menu = world.createObject("MenuRoot");
    GameObject& screen = world.createObject("MainScreen", &menu.transform());
    GameObject& hidden = world.createObject("Hidden", &menu.transform(), false);
    hidden.addComponent<Probe>(&j, "h");
    EXPECT_EQ(world.find("MenuRoot/MainScreen"), &screen);
    EXPECT_EQ(world.find("MainScreen"), &screen);
    // Hidden is inactive, so find() passes over it, while findAnywhere() and
    // findObjectOfType(true) still reach it.
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.findAnywhere("MenuRoot/Hidden"), &hidden);
    EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);
    EXPECT_NE(world.findObjectOfType<Probe>(true), nullptr);
    hidden.setActive(true);
    EXPECT_EQ(world.findObjectsOfType<Probe>().size(), 1u);
}

TEST(Lifecycle, ACreationHookFindsObjectsActivatedInTheSameStep) {
    struct Seeker : Component {
        Probe* seen = nullptr;
        void awake() override { seen = world().findObjectOfType<Probe>(); }
    };
    Journal j;
    World world;
    GameObject& root = world.createObject("root", nullptr, false);
    auto& seeker = world.createObject("first", &root.transform()).addComponent<Seeker>();
    auto& probe = world.createObject("second", &root.transform()).addComponent<Probe>(&j, "p");
    // The Seeker's awake() runs before the Probe's, so the second object must already count as
    // active when the first one searches.
    root.setActive(true);
    EXPECT_EQ(seeker.seen, &probe);
    EXPECT_EQ(j, (Journal{"p.awake", "p.enable"})) << "found before its own hooks, which still run once";
}

TEST(Lifecycle, TwoWorldsAreIndependent) {
    World a, b;
    a.createObject("x");
    a.time().timeScale = 0;
    // The time scale of 0 belongs to a, so b's clock still runs; its 0.5 s frame counts as 1/3 s.
    b.frame(0.5);
    EXPECT_EQ(b.find("x"), nullptr);
    EXPECT_FLOAT_EQ(a.time().timeScale, 0.0f);
    EXPECT_NEAR(b.time().time, 1.0 / 3.0, 1e-6) << "a long frame is capped";
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

TEST(Lifecycle, AReferenceOutlivingItsWorldReadsEmpty) {
    Ref<GameObject> kept;
    {
        World first;
        kept = &first.createObject("kept");
    }
    World second;  // may well sit where the first one was
    // Gives the new world an object that the old handle could match if references compared only
    // slots or addresses.
    second.createObject("other");
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace quarn
