/*
 * Copies a template object with a child and checks that the component's fields come across, with
 * references into the copied subtree turned to the copy and the others left alone.
 */
#include "engine/core/world.h"
#include "engine/core/math.h"
#include "engine/scene/reflection.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

struct Turret : Component {
    float range = 5;
    Ref<GameObject> barrel;   // inside the copied subtree: must point at the copy's barrel
    Ref<GameObject> target;   // outside it: must stay
    Ref<Turret> self;
    int awakes = 0;
    void awake() override { ++awakes; }
};

// Makes the four fields known to Reflection before the tests run; awakes is left out.
const bool registered = [] {
    reflectComponent<Turret>("TestTurret")
        .field("range", &Turret::range)
        .field("barrel", &Turret::barrel)
        .field("target", &Turret::target)
        .field("self", &Turret::self);
    return true;
}();

TEST(Instantiate, CopiesSubtreeFieldsAndRemapsInnerReferences) {
    World world;
    GameObject& target = world.createObject("Target");
    GameObject& original = world.createObject("Turret", nullptr, false);
    world.markTemplate(original);
    // Even an explicit setActive(true) leaves the template asleep, so the Turret added below gets
    // no awake().
    original.setActive(true);
    GameObject& barrel = world.createObject("Barrel", &original.transform());
    auto& turret = original.addComponent<Turret>();
    turret.range = 42;
    turret.barrel = &barrel;
    turret.target = &target;
    turret.self = &turret;
    EXPECT_EQ(turret.awakes, 0) << "a template stays inactive";
    EXPECT_EQ(world.find("Turret"), nullptr);

    GameObject& copy = world.instantiate(original, {1, 2, 3}, math::euler({0, 90, 0}));
    auto* copied = copy.getComponent<Turret>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->awakes, 1);
    EXPECT_FLOAT_EQ(copied->range, 42);
    // The copy's first child is its own barrel, a different object from the template's.
    EXPECT_EQ(copied->barrel.get(), &copy.transform().child(0).gameObject());
    EXPECT_EQ(copied->target.get(), &target);
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(copy.activeInHierarchy());
    // Template and copy share a name, but the search sees only the copy.
    EXPECT_EQ(world.find("Turret"), &copy);
}

}  // namespace
}  // namespace quarn
