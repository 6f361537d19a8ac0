// The autoplay bot plays campaign fights and battle royales through the player's controls, and a
// seed repeats a run.
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace quarn::app {
namespace {

struct BotRun {
    int status = -1;
    std::string summary;  // the last line on standard output
};

// A fight the bot plays from a fresh data folder (the normal difficulty), cut off after `seconds`
// of game time if it has not ended.
BotRun playByBot(const std::string& fight, std::uint64_t seed, double skill, double seconds) {
    quarn::testing::TempFolder data;
    const auto run = quarn::testing::runQuarn(fmt::format(
        "--headless --fresh-data --data-dir {} --play {} --autoplay --seed {} --skill {} --seconds {}", data.path(),
        fight, seed, skill, seconds));
    std::string output = run.output;
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return {run.status, output.substr(output.find_last_of('\n') + 1)};
}

TEST(Autoplay, TheBotWinsTheCampaignLevels) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is set by ctest";
    struct Case {
        int level;
        std::uint64_t seed;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 1}, {5, 2}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {}, seed {}", c.level, c.seed));
        const BotRun run = playByBot(fmt::format("campaign:{}", c.level), c.seed, 1.0, 400);
        ASSERT_EQ(run.status, 0) << run.summary;
        const auto line = nlohmann::json::parse(run.summary, nullptr, false);
        ASSERT_TRUE(line.is_object()) << run.summary;
        EXPECT_EQ(line.value("level", 0), c.level);
        EXPECT_EQ(line.value("result", ""), "won") << run.summary;
    }
}

// The drop (the jump, the canopy and the landing, worked through the skydive's controls) and then the
// match, to the last opponent.
TEST(Autoplay, TheBotWinsABattleRoyale) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is set by ctest";
    const BotRun run = playByBot("royale", 1, 1.0, 900);
    ASSERT_EQ(run.status, 0) << run.summary;
    const auto line = nlohmann::json::parse(run.summary, nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.summary;
    EXPECT_EQ(line.value("mode", ""), "battleRoyale");
    EXPECT_EQ(line.value("result", ""), "won") << run.summary;
    EXPECT_GT(line.value("kills", 0), 0) << run.summary;
}

TEST(Autoplay, TheSameSeedPlaysTheSameMatch) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is set by ctest";
    const BotRun first = playByBot("royale", 4, 0.5, 900);
    const BotRun again = playByBot("royale", 4, 0.5, 900);
    ASSERT_EQ(first.status, 0);
    EXPECT_NE(first.summary.find("\"battleRoyale\""), std::string::npos) << first.summary;
    EXPECT_EQ(first.summary, again.summary);
}

// Level 6 starts far out on the plain beside the police car: the bot gets in through the context
// button, drives toward the depot with the movement keys and gets out short of it. A QA script
// watches, changing nothing.
TEST(Autoplay, TheBotDrivesThePoliceCarTowardTheDepotAndGetsOut) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is set by ctest";
    quarn::testing::TempFolder data, scripts;
    const std::string script = scripts.write("watch_the_drive.json", R"({"steps": [
        {"waitActive": "Level 06", "timeout": 5},
        {"waitActive": "ControlsCanvas/DrivingControls", "timeout": 30, "note": "the bot took the car"},
        {"expectInactive": "PlayerRig/Player", "timeout": 2},
        {"waitActive": "PlayerRig/Player", "timeout": 45, "note": "and got out again"},
        {"expectPosition": "PoliceCar/Car", "awayFrom": "Level 06/Police Car Spot", "by": 25},
        {"expectPosition": "PoliceCar/Car", "near": "Level 06/Gate Sandbags West", "within": 50}
    ]})");
    const auto run = quarn::testing::runQuarn(fmt::format(
        "--headless --fresh-data --data-dir {} --play campaign:6 --autoplay --seed 1 --drive {}", data.path(), script));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("qa: all 6 steps passed"), std::string::npos) << run.output;
}

// Well into a match every gun the bot carries is emptied, magazine and reserve: it walks to loot it
// has seen and takes rounds or a weapon through the use key, as a player would. A QA script empties
// the guns and watches the bot's own log.
TEST(Autoplay, TheBotRunDryInAMatchGoesForLootAndIsArmedAgain) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is set by ctest";
    quarn::testing::TempFolder data, scripts;
    const std::string script = scripts.write("run_dry.json", R"({"steps": [
        {"expectLog": "landed", "timeout": 150},
        {"wait": 40, "note": "away from where it landed"},
        {"setField": "PlayerRig/Main Camera/Weapons/M4", "component": "Weapon", "field": "ammo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/M4", "component": "Weapon", "field": "reserveAmmo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/AK47", "component": "Weapon", "field": "ammo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/AK47", "component": "Weapon", "field": "reserveAmmo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/MP5", "component": "Weapon", "field": "ammo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/MP5", "component": "Weapon", "field": "reserveAmmo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/M1911", "component": "Weapon", "field": "ammo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/M1911", "component": "Weapon", "field": "reserveAmmo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/Shotgun", "component": "Weapon", "field": "ammo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/Shotgun", "component": "Weapon", "field": "reserveAmmo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/Sniper", "component": "Weapon", "field": "ammo", "value": 0},
        {"setField": "PlayerRig/Main Camera/Weapons/Sniper", "component": "Weapon", "field": "reserveAmmo", "value": 0},
        {"expectLog": "bot: out of rounds", "timeout": 5},
        {"expectLog": "bot: armed again", "timeout": 60}
    ]})");
    const auto run = quarn::testing::runQuarn(fmt::format(
        "--headless --fresh-data --data-dir {} --play royale --autoplay --seed 1 --drive {}", data.path(), script));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("qa: all 16 steps passed"), std::string::npos) << run.output;
}

TEST(Autoplay, TheSameSeedPlaysTheSameFight) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is set by ctest";
    const BotRun first = playByBot("campaign:2", 5, 0.5, 400);
    const BotRun again = playByBot("campaign:2", 5, 0.5, 400);
    ASSERT_EQ(first.status, 0);
    EXPECT_NE(first.summary.find("\"result\""), std::string::npos) << first.summary;
    EXPECT_EQ(first.summary, again.summary);
}

}  // namespace
}  // namespace quarn::app
