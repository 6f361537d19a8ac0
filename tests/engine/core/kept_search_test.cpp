// The kept list of a type's components answers as a fresh walk of the tree would, after each kind
// of change a walk could see, including changes inside an activation whose hooks have not run yet.
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <functional>

namespace quarn {
namespace {

struct Seen : Component {};
struct Other : Component {};
struct Special : Seen {};

// Asks for another object's component from its creation hook, as managers do at a scene's load.
struct LooksAtLoad : Component {
    std::size_t seen = 0;
    void awake() override { seen = world().objectsOfType<Seen>().size(); }
};

TEST(KeptSearch, FollowsEveryChangeOfTheTreeAWalkCouldSee) {
    World world;
    GameObject& root = world.createObject("Root");
    GameObject& a = world.createObject("A", &root.transform());
    GameObject& b = world.createObject("B", &root.transform());
    Seen& onA = a.addComponent<Seen>();
    b.addComponent<Other>();
    GameObject& original = world.createObject("Original", nullptr, false);
    original.addComponent<Special>();

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a component of the type added", [&] { b.addComponent<Seen>(); }},
        {"a component of a derived type added", [&] { root.addComponent<Special>(); }},
        {"a component of another type added", [&] { a.addComponent<Other>(); }},
        {"one switched off", [&] { onA.setEnabled(false); }},
        {"one switched on", [&] { onA.setEnabled(true); }},
        {"an object deactivated", [&] { a.setActive(false); }},
        {"an object activated", [&] { a.setActive(true); }},
        {"objects swapped in the tree order", [&] { a.transform().setParent(&b.transform()); }},
        {"a copy instantiated", [&] { world.instantiate(original).setActive(true); }},
        {"an object made a template", [&] { world.markTemplate(b); }},
        {"a component destroyed", [&] { world.destroy(onA); }},
        {"the destruction done", [&] { world.frame(0.02); }},
        {"an object created active", [&] { world.createObject("C").addComponent<Seen>(); }},
        {"an object destroyed", [&] { world.destroy(root); }},
    };
    EXPECT_EQ(world.objectsOfType<Seen>(), world.findObjectsOfType<Seen>());
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(world.objectsOfType<Seen>(), world.findObjectsOfType<Seen>()) << change.what;
        EXPECT_EQ(world.objectsOfType<Other>(), world.findObjectsOfType<Other>()) << change.what;
    }

    GameObject& loading = world.createObject("Loading", nullptr, false);
    LooksAtLoad& looker = loading.addComponent<LooksAtLoad>();
    world.createObject("Later", &loading.transform()).addComponent<Seen>();
    loading.setActive(true);
    EXPECT_EQ(looker.seen, world.findObjectsOfType<Seen>().size()) << "an object of the same activation counts";
}

}  // namespace
}  // namespace quarn
