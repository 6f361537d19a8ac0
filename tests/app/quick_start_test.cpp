// --play: straight into a campaign fight as the menu starts one, and one JSON line when it ends.
#include "app/game_services.h"
#include "app/quick_start.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quarn::app {
namespace {

// A refused text gives an empty optional and a message, an accepted one gives a request and leaves
// the message empty. The table holds both kinds and the loop picks the checks by the level column.
TEST(PlayRequest, ACampaignLevelNumberFromOneOrTheBattleRoyaleIsAccepted) {
    // Kept apart from 0, which marks a refusal in the same column, and from the real levels, which
    // start at 1.
    constexpr int kRoyale = -1;
    // The refused texts cover the edges of number reading: zero, a negative, no digits, digits
    // followed by a letter, and 99999999999, which is too large for a 32-bit int and must not wrap
    // into some valid level. "royale:1" is refused because the battle royale takes no level.
    struct Case {
        const char* text;
        int level;  // 0: refused; kRoyale: the battle royale
    } cases[] = {{"campaign:1", 1}, {"campaign:10", 10}, {"campaign:0", 0}, {"campaign:-2", 0}, {"campaign:", 0},
                 {"campaign:1x", 0}, {"campaign:99999999999", 0}, {"campaign", 0}, {"royale", kRoyale},
                 {"royale:1", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto request = parsePlayRequest(c.text, error);
        // The royale value of -1 is also non-zero, so it counts as accepted here.
        EXPECT_EQ(request.has_value(), c.level != 0);
        if (request) {
            EXPECT_EQ(request->mode, c.level == kRoyale ? game::GameMode::BattleRoyale : game::GameMode::Campaign);
            // The level is compared for campaign requests only; for the battle royale the table
            // holds just the marker.
            if (c.level != kRoyale) EXPECT_EQ(request->level, c.level);
            EXPECT_EQ(error, "");
        } else {
            // The message has to show the accepted form, so that the user can correct the option
            // from it.
            EXPECT_NE(error.find("campaign:N"), std::string::npos) << error;
        }
    }
}

// The content folder of the source tree, so these fights run on the game's real scenes and not on
// ones made up for the test.
std::string contentFolder() { return std::string(QUARN_SOURCE_DIR) + "/content"; }

// Holds a fresh world with the game's services for each test, run in this process and advanced by
// hand one frame at a time.
class QuickStart : public ::testing::Test {
protected:
    // The body runs once all members exist, so the services are added while the world scope is in
    // force. EXPECT is used because the fatal ASSERT macros can't be used in a constructor.
    QuickStart() { EXPECT_TRUE(addGameServices(world, data.path(), contentFolder(), nullptr)); }
    // The limit is simulated time in steps of 1/60 s, so 2.0 seconds is about 120 frames however
    // long they take to compute. A quit request ends the loop early, so callers check
    // quitRequested afterwards to learn which of the two happened.
    void runUntilQuit(double seconds) {
        for (double t = 0; t < seconds && !world.quitRequested(); t += 1.0 / 60) world.frame(1.0 / 60);
    }
    // The order of the members matters. They are destroyed in reverse, so the scope goes first,
    // then the world it refers to, and the folders last, after the world that was given the data
    // path.
    quarn::testing::TempFolder data, output;
    World world{7};
    game::CurrentWorldScope scope{world};
};

// The set-up of the start-up scene ran (first-run defaults and stat keys, kept managers), the choice is
// stored, the fight runs; its end prints one line and ends the run.
TEST_F(QuickStart, PlaysTheChosenLevelAndPrintsOneLineWhenTheFightEnds) {
    const std::string linePath = output.file("line.json");
    std::FILE* out = std::fopen(linePath.c_str(), "w");
    // Set up before the fight starts, so the report can cover it from its first frame.
    printFightEnds(world, out, true);
    ASSERT_TRUE(quickStart(world, {game::GameMode::Campaign, 1}));
    // Scene 2 is the active one, yet the checks below still find what the start-up scene sets up.
    EXPECT_EQ(world.service<SceneManager>()->activeSceneIndex(), 2);
    EXPECT_EQ(game::GameConfiguration::CurrentLevel(), 1);
    EXPECT_EQ(game::GameConfiguration::gameMode, game::GameMode::Campaign);
    EXPECT_TRUE(game::GameConfiguration::HasKey("M4damage")) << "the weapons' stat keys are written";
    EXPECT_NE(world.find("SoundManager"), nullptr) << "the start-up scene's managers are kept";
    // Lets the fight run for two seconds before it is ended by hand; the "seconds" value in the
    // report is checked against this.
    runUntilQuit(2.0);
    ASSERT_FALSE(world.quitRequested());
    game::GameController* controller = game::GameController::Instance.get();
    ASSERT_NE(controller, nullptr);
    controller->MissionComplete();
    controller->MissionOver();  // a later end call changes nothing
    // Five seconds is only an upper limit for the quit to arrive. This time must not show up in
    // the report, which stops counting at the end call.
    runUntilQuit(5.0);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.exitStatus(), 0);
    // Output to a FILE is buffered, so it has to be closed before the same path is read back.
    std::fclose(out);

    std::ifstream file(linePath);
    std::string line, extra;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_FALSE(std::getline(file, extra)) << "one line per fight";
    const auto report = nlohmann::json::parse(line);
    EXPECT_EQ(report["mode"], "campaign");
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["result"], "won");
    EXPECT_EQ(report["kills"], 0);
    EXPECT_EQ(report["headShots"], 0);
    EXPECT_GT(report["healthLeft"].get<int>(), 0);
    // Integer division: 75 health left would give a reward of 37. With no kills and no head shots,
    // nothing else adds to it.
    EXPECT_EQ(report["reward"], report["healthLeft"].get<int>() / 2) << "the health bonus only";
    // The tolerance of 0.05 s is three frames of 1/60 s, room for the rounding of the frame loop.
    EXPECT_NEAR(report["seconds"].get<double>(), 2.0, 0.05) << "game time from the start to the end call";
}

// Headless and in a window (offscreen without a display) alike.
TEST(PlayOption, WithAScriptTheScriptDecidesAndTheLineStillPrints) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is not set (run the tests through ctest)";
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The empty string means no mode option at all, which is the windowed run.
    for (const char* mode : {"--headless", ""}) {
        SCOPED_TRACE(*mode ? mode : "windowed");
        quarn::testing::TempFolder data;
        // The script closes the briefing, waits for the level, and ends the fight as lost through
        // MissionOver. The two seconds and the scene check after it show that the end of the fight
        // did not end the run while a script was driving.
        const std::string script = data.write("lose.json", R"({"steps": [
            {"waitActive": "InGameUi/Popup/Dialog/Buttons/Button1", "timeout": 5},
            {"click": "InGameUi/Popup/Dialog/Buttons/Button1"},
            {"waitActive": "Level 01", "timeout": 1},
            {"call": "GameController", "component": "GameController", "method": "MissionOver"},
            {"wait": 2},
            {"expectScene": "gameplay"}]})");
        const auto run = quarn::testing::runQuarn(std::string(mode) + " --fresh-data --data-dir " + data.file("data") +
                                                  " --play campaign:1 --drive " + script);
        EXPECT_EQ(run.status, 0) << run.output;
        std::istringstream lines(run.output);
        std::vector<nlohmann::json> reports;
        // The output also holds other lines, such as the script's own "qa:" result, so a report is
        // recognised by its opening brace.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.front() == '{') reports.push_back(nlohmann::json::parse(line));
        // Fatal, because the checks below index the first report.
        ASSERT_EQ(reports.size(), 1u) << run.output;
        EXPECT_EQ(reports[0]["result"], "lost");
        EXPECT_EQ(reports[0]["level"], 1);
        EXPECT_NE(run.output.find("qa: all 6 steps passed"), std::string::npos) << "the script ran to its end";
    }
}

// A level the gameplay scene lacks is a usage error before anything starts, not a wait in the menu.
TEST(PlayOption, ALevelTheSceneDoesNotHaveIsAUsageError) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is not set (run the tests through ctest)";
    quarn::testing::TempFolder data;
    // With ten levels, 11 is the first number past the end and 40 is well beyond it. Both are well
    // formed, so the refusal is about the scene's levels and not the syntax.
    for (const char* level : {"11", "40"}) {
        const auto run = quarn::testing::runQuarn("--headless --fresh-data --data-dir " + data.file("data") +
                                                      " --seconds 5 --play campaign:" + level,
                                                  quarn::testing::Errors::Collected);
        EXPECT_EQ(run.status, 2) << run.output;
        // Exactly one line end in the output: the error is all that is printed.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(std::string("--play campaign:") + level + ": the gameplay scene has 10 levels (1 to 10)"),
                  std::string::npos) << run.output;
    }
}

// Nothing taps the briefing's Ok in a headless run without a script or a limit: the run says so first.
TEST(PlayOption, AnOpenEndedHeadlessFightSaysOnItsFirstLineThatItWaitsAtTheBriefing) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is not set (run the tests through ctest)";
    quarn::testing::TempFolder data;
    // Starts the program in the background with both output streams sent to one file, and returns
    // the first line that appears there, whichever stream it came from.
    const auto firstLine = [&](const std::string& limit) {
        const std::string out = data.file("out.txt");
        // The shell loop waits for the file to be non-empty, so the output of the previous call
        // has to go first or it would be taken for the new run's.
        std::remove(out.c_str());
        // The open-ended run would never end: it is killed once it has written its first line.
        const std::string command = "sh -c '" + std::string(std::getenv("QUARN_BIN")) +
                                    " --headless --fresh-data --data-dir " + data.file("data") + " --play campaign:1 " +
                                    limit + " >" + out + " 2>&1 & pid=$!; i=0; while [ ! -s " + out +
                                    " ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; kill -9 $pid 2>/dev/null; wait $pid'";
        // The loop polls up to 600 times, 0.05 s apart, so it gives up after about 30 seconds of
        // silence. The final wait lets the process end before the next call uses the same data
        // folder.
        std::system(command.c_str());
        std::ifstream file(out);
        std::string line;
        std::getline(file, line);
        return line;
    };
    const std::string openEnded = firstLine("");
    EXPECT_NE(openEnded.find("waits at the mission briefing"), std::string::npos) << openEnded;
    // Either limit is enough to make the run end by itself, so the notice about the briefing must
    // not appear.
    for (const char* limit : {"--seconds 0.1", "--frames 3"}) {
        const std::string bounded = firstLine(limit);
        EXPECT_EQ(bounded.find("briefing"), std::string::npos) << limit << ": " << bounded;
    }
}

}  // namespace
}  // namespace quarn::app
