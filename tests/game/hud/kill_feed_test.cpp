/*
 * Checks how a death report becomes a line of text and how the feed keeps those lines. killLine is
 * tested alone with a table of reports. The feed tests put a KillFeed on an object next to a Text,
 * invoke the world's death event and step the world, since the text is read only after the event
 * has passed through the feed. The component reads the game mode, a global the tests set before
 * the feed's object becomes active.
 */
#include "game/hud/kill_feed.h"

#include "engine/ui/text.h"
#include "tests/game/hud/hud_fixture.h"

namespace quarn::game {
namespace {

using shooter::DeathReport;
using shooter::MeansOfDeath;

// With an attacker, the weapon is named only if the report has one. Without an attacker the means
// picks the sentence: Zone has its own, while Blast and Mine share the explosion one. An empty
// report still gives a full sentence, with "Someone" in both places.
TEST(KillLine, NamesTheKillerTheVictimAndTheWeapon) {
    const struct {
        DeathReport death;
        const char* line;
    } cases[] = {
        {{.attackerName = "Liam", .victimName = "Noah", .weapon = WeaponName::AK47}, "Liam killed Noah with AK47"},
        {{.attackerName = "Player", .victimName = "Mason", .means = MeansOfDeath::Grenade, .weapon = WeaponName::Grenade},
         "Player killed Mason with Grenade"},
        {{.attackerName = "Oscar", .victimName = "Eli", .means = MeansOfDeath::Blast}, "Oscar killed Eli"},
        {{.victimName = "Owen", .means = MeansOfDeath::Zone}, "Owen was caught outside the zone"},
        {{.victimName = "Robert", .means = MeansOfDeath::Blast}, "Robert was killed by an explosion"},
        {{.victimName = "Hakeem", .means = MeansOfDeath::Mine}, "Hakeem was killed by an explosion"},
        {{}, "Someone killed Someone"},
    };
    for (const auto& c : cases) EXPECT_EQ(killLine(c.death), c.line);
}

using KillFeedTest = testing::HudFixture;

TEST_F(KillFeedTest, AMatchShowsTheLatestDeathsForAFewSecondsAndTheCampaignNone) {
    EXPECT_FALSE(shown("KillFeed")) << "the campaign has no feed";
    GameConfiguration::gameMode = GameMode::BattleRoyale;
    // The object starts inactive so that the text and the limit are in place before the feed first
    // runs.
    GameObject& holder = world.createObject("Feed", nullptr, false);
    Text& lines = holder.addComponent<Text>();
    auto& feed = holder.addComponent<KillFeed>();
    feed.lines = &lines;
    feed.maxLines = 2;
    holder.setActive(true);
    auto& deaths = shooter::ShooterEvents::of(world).deaths;
    deaths.invoke({.attackerName = "Liam", .victimName = "Noah", .weapon = WeaponName::AK47});
    run(1);
    deaths.invoke({.attackerName = "Noah", .victimName = "Ethan", .weapon = WeaponName::M4});
    // This third death exceeds maxLines of 2, so the first line is dropped and the two newest
    // stay, oldest on top.
    deaths.invoke({.attackerName = "Liam", .victimName = "Oscar", .weapon = WeaponName::MP5});
    EXPECT_EQ(lines.text, "Noah killed Ethan with M4\nLiam killed Oscar with MP5") << "the oldest goes first";
    // Both remaining lines arrived at the same moment, so one wait just past lineSeconds must
    // clear them together.
    run(feed.lineSeconds + 0.1);
    EXPECT_EQ(lines.text, "");
}

TEST_F(KillFeedTest, TheEndOfTheFightEmptiesTheFeedAndKeepsItEmpty) {
    GameConfiguration::gameMode = GameMode::BattleRoyale;
    GameObject& holder = world.createObject("Feed", nullptr, false);
    Text& lines = holder.addComponent<Text>();
    holder.addComponent<KillFeed>().lines = &lines;
    holder.setActive(true);
    auto& deaths = shooter::ShooterEvents::of(world).deaths;
    deaths.invoke({.attackerName = "Liam", .victimName = "Noah", .weapon = WeaponName::AK47});
    run(0.1);
    ASSERT_EQ(lines.text, "Liam killed Noah with AK47");
    controller->MissionComplete();
    run(0.1);
    EXPECT_EQ(lines.text, "") << "the end screen's dialog would cover the lines";
    // A death reported after the end must not bring the feed back.
    deaths.invoke({.attackerName = "Oscar", .victimName = "Owen", .weapon = WeaponName::M4});
    run(0.1);
    EXPECT_EQ(lines.text, "");
}

}  // namespace
}  // namespace quarn::game
