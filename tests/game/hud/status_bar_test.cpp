/*
 * Checks that a second StatusBar in the same world removes only its own component, leaving the
 * first registered and the second object alive and active.
 */
#include "engine/core/world.h"
#include "game/hud/status_bar.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

TEST(StatusBar, ASecondOneTakesItselfOffItsObject) {
    World world;
    GameObject& first = world.createObject("Status");
    auto& kept = first.addComponent<StatusBar>();
    GameObject& second = world.createObject("Status 2");
    second.addComponent<StatusBar>();
    // The duplicate is gone only after a frame has run.
    world.frame(1.0 / 60);
    EXPECT_EQ(StatusBar::Instance.in(&world), &kept);
    EXPECT_EQ(second.getComponent<StatusBar>(), nullptr);
    EXPECT_FALSE(second.destroying());
    EXPECT_TRUE(second.activeSelf());
}

}  // namespace
}  // namespace quarn::game
