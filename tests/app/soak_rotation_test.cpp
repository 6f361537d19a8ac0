// The soak's rotation: which fight comes when, and which end-screen button leads on to it.
#include "app/soak/soak_rotation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quarn::app {
namespace {

using game::GameMode;

std::string name(const SoakFight& fight) {
    if (fight.play.mode == GameMode::BattleRoyale) return "royale";
    return "level " + std::to_string(fight.play.level) + (fight.quitPartWay ? " quit" : "");
}

TEST(SoakRotation, PlaysEveryLevelAndTheMatchInTurnThenStartsOver) {
    const SoakRotation rotation(10);
    std::string order;
    for (int n = 0; n < 18; ++n) order += name(rotation.at(n)) + ", ";
    EXPECT_EQ(order,
              "level 1, level 2, royale, level 3, level 3, royale, royale, level 4, royale, level 5, level 6 quit, "
              "royale, level 7, level 8, royale, level 9, level 10, royale, ");
    for (int n = 0; n < 18; ++n) EXPECT_EQ(name(rotation.at(n + 18)), name(rotation.at(n))) << n;
}

TEST(SoakRotation, TheEndScreenButtonLeadsToTheNextFight) {
    const SoakRotation rotation(10);
    struct Case {
        int fight;
        bool won;
        const char* button;
    };
    const Case cases[] = {
        {0, true, "Next"},     // level 1 won: on to level 2
        {0, false, "Home"},    // level 1 lost: level 2 is started from the menu
        {1, true, "Home"},     // level 2, then the match from the menu
        {3, false, "Replay"},  // level 3 played again
        {3, true, "Replay"},
        {4, true, "Home"},     // level 3 again, then the match
        {5, false, "Replay"},  // the match lost, then another one
        {5, true, "Next"},     // won: Next is the next match
        {6, true, "Home"},     // the second match, then level 4
        {16, true, "Home"},    // after the last level, the match
        {17, true, "Home"},    // after the match, level 1 of the next round
    };
    for (const Case& c : cases) EXPECT_EQ(rotation.buttonAfter(c.fight, c.won), c.button) << c.fight << " " << c.won;
}

TEST(SoakRotation, AShortCampaignStillAlternatesWithTheMatch) {
    const SoakRotation rotation(1);
    std::set<std::string> played;
    for (int n = 0; n < 6; ++n) played.insert(name(rotation.at(n)));
    EXPECT_EQ(played, (std::set<std::string>{"level 1", "royale"}));
    EXPECT_EQ(rotation.buttonAfter(0, true), "Home");
}

}  // namespace
}  // namespace quarn::app
