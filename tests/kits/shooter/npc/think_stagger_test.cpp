/*
 * Checks the shares that ThinkStagger gives to thinkers so that they don't all think together. The
 * shares must be repeatable, unaffected by unrelated objects in the world, and start over when a
 * new scene becomes active.
 */
#include "kits/shooter/npc/think_stagger.h"

#include "engine/core/game_object.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarn::shooter {
namespace {

// The shares three thinkers get in a world that already holds `others` unrelated objects.
std::vector<double> sharesAfter(int others) {
    World world;
    for (int i = 0; i < others; ++i) world.createObject("Prop");
    std::vector<double> shares;
    for (int i = 0; i < 3; ++i) shares.push_back(ThinkStagger::of(world).next(world.createObject("Brain")));
    return shares;
}

TEST(ThinkStagger, SharesDoNotDependOnHowManyOtherObjectsTheWorldHolds) {
    // Compares the doubles exactly: the same sequence is expected, not merely a similar spread.
    const std::vector<double> alone = sharesAfter(0);
    for (int others : {1, 7, 500}) EXPECT_EQ(sharesAfter(others), alone) << others << " other objects";
}

TEST(ThinkStagger, ThinkersMadeTogetherAreSpreadAndANewSceneCountsAfresh) {
    World world;
    ThinkStagger& stagger = ThinkStagger::of(world);
    const double first = stagger.next(world.createObject("A"));
    const double second = stagger.next(world.createObject("B"));
    // Both shares are fractions of one interval, so 0.2 means a fifth of it lies between the two
    // thinkers.
    EXPECT_GT(std::abs(first - second), 0.2) << "two brains made together think apart";
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    world.setActiveScene(world.createScene());
    EXPECT_EQ(stagger.next(world.createObject("A again")), first) << "a reloaded scene staggers as its first load did";
}

}  // namespace
}  // namespace quarn::shooter
