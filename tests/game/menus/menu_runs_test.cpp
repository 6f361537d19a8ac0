// The menu across whole runs of the program: what a run leaves in the data folder, and what the
// next run finds there.
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace quarn::game::testing {
namespace {

using quarn::testing::runQuarn;

// Each test gets its own data folder, and all runs within one test share it. That is how a later
// run can find what an earlier one stored.
class MenuRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is not set (run the tests through ctest)";
    }
    // The quotes keep a folder path with spaces in one piece for the shell.
    quarn::testing::QuarnRun drive(const std::string& script) {
        return runQuarn("--headless --data-dir '" + data.path() + "' --drive " QUARN_SOURCE_DIR "/tests/e2e/" + script);
    }
    // Starts another run just to read one key. The output keeps its line end, hence the "\n" in
    // the expected values.
    std::string pref(const std::string& key) { return runQuarn("prefs get " + key + " --data-dir '" + data.path() + "'").output; }

    quarn::testing::TempFolder data;
};

TEST_F(MenuRuns, YesOnTheExitQuestionEndsTheRunWithStatusZeroAndTheStoreIntact) {
    const auto run = drive("menu_exit.json");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ok (the game quit)"), std::string::npos) << run.output;
    EXPECT_EQ(pref("Dollars"), "100\n");
    EXPECT_EQ(pref("defaultkey"), "1\n");
    EXPECT_EQ(pref("Playername"), "Your Name\n");
}

// The two scripts run in separate processes, so only the data folder can carry the choice over.
TEST_F(MenuRuns, AQualityChoiceIsStillAppliedAfterARestart) {
    const auto first = drive("fixtures/choose_low_quality.json");
    ASSERT_EQ(first.status, 0) << first.output;
    const auto second = drive("fixtures/quality_after_restart.json");
    EXPECT_EQ(second.status, 0) << second.output;
}

TEST_F(MenuRuns, AdEventsLandInTheDataFolderAsJsonLines) {
    const auto run = drive("menu_free_cash.json");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream file(data.file("analytics.jsonl"));
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);) {
        // A line that is not valid JSON throws here and fails the test.
        const auto event = nlohmann::json::parse(line);
        EXPECT_TRUE(event["time"].is_string()) << line;
        EXPECT_TRUE(event["parameters"].is_object()) << line;
        names.push_back(event["name"]);
    }
    // Compares the full list, so an extra, absent or reordered event fails.
    EXPECT_EQ(names, (std::vector<std::string>{"login", "Profile_Screen"}));
}

}  // namespace
}  // namespace quarn::game::testing
