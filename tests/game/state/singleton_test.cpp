/*
 * Checks how a component type gets its single instance: found in the scene if one is there,
 * otherwise created on request, and refused once the application quits. Each test makes its own
 * world current, because Instance() takes no world and has to find the current one.
 */
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/state/game_world.h"
#include "game/state/singleton.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// One manager type per test: the singleton's state is static per type, as it is in the game.
template <int N>
struct Manager : Singleton<Manager<N>> {};

// Runs during static initialisation, before the tests start. The registered name is also the name
// of the created object, as "ManagerOne" shows.
const bool registered = [] {
    reflectComponent<Manager<1>>("ManagerOne");
    reflectComponent<Manager<2>>("ManagerTwo");
    reflectComponent<Manager<3>>("ManagerThree");
    reflectComponent<Manager<4>>("ManagerFour");
    return true;
}();

TEST(Singleton, CreatesOneObjectNamedAfterTheType) {
    World world;
    CurrentWorldScope scope(world);
    auto* first = Manager<1>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "ManagerOne");
    EXPECT_EQ(Manager<1>::Instance(), first);
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(first->gameObject().scene(), kSurvivingScene);
}

TEST(Singleton, ALaterDuplicateDestroysItself) {
    World world;
    CurrentWorldScope scope(world);
    auto* first = Manager<2>::Instance();
    world.createObject("second").addComponent<Manager<2>>();
    // The duplicate is removed in the course of a frame, not inside addComponent as far as this
    // test relies on it.
    world.frame(1.0 / 60);
    EXPECT_EQ(Manager<2>::Instance(), first);
    EXPECT_EQ(world.find("second"), nullptr);
}

TEST(Singleton, FindsASceneComponentBeforeItsCreationStep) {
    World world;
    CurrentWorldScope scope(world);
    // No frame runs after activation, so Instance() has to find this component by itself. A count
    // of 1 proves that no second object was made.
    GameObject& holder = world.createObject("holder", nullptr, false);
    auto& own = holder.addComponent<Manager<3>>();
    holder.setActive(true);
    EXPECT_EQ(Manager<3>::Instance(), &own);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST(Singleton, RefusesAfterTheApplicationQuits) {
    World world;
    CurrentWorldScope scope(world);
    // An instance exists before the quit, so the null below comes from quitting.
    ASSERT_NE(Manager<4>::Instance(), nullptr);
    world.quit();
    EXPECT_EQ(Manager<4>::Instance(), nullptr);
    EXPECT_FALSE(Manager<4>::HasInstance());
    EXPECT_TRUE(world.log().contains(
        "ManagerFour [Tesk.Singleton] is already destroyed. Returning null. Please check HasInstance first before accessing instance in destructor."));
}

}  // namespace
}  // namespace quarn::game
