// The quarn program driven by a script: a failing step is printed with what was expected and found,
// and the run exits 1; a malformed script exits 2 before the game runs.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quarn::testing {
namespace {

// Runs the program named by QUARN_BIN through a shell and compares its exit status and printed
// text with what the script should cause. The fixture skips a test when the variable is missing,
// and runQuarn relies on that, since it turns the variable straight into a string. Scripts come
// from the source tree or are written to the fixture's temporary folder, which also holds the data
// of the runs.
struct QuarnRun {
    int status = -1;
    std::string output;
};

QuarnRun runQuarn(const std::string& arguments) {
    QuarnRun run;
    // Windowed runs draw offscreen: no display server is needed.
    const std::string command = "SDL_VIDEODRIVER=offscreen " + std::string(std::getenv("QUARN_BIN")) + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    // fgets hands over at most 511 characters at a time, so a longer line arrives in pieces and
    // the appending joins them again.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = ::pclose(pipe);
    // pclose gives a wait status, not an exit code, so the code has to be unpacked. A run ended by
    // a signal has no exit code and reports -1, which matches none of the codes expected below.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class QaRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("QUARN_BIN")) GTEST_SKIP() << "QUARN_BIN is not set (run the tests through ctest)";
    }
    TempFolder data;
};

TEST_F(QaRun, AFailingScriptPrintsTheFailingStepAndExitsOne) {
    const QuarnRun run = runQuarn("--headless --fresh-data --data-dir " + data.path() + " --drive " QUARN_SOURCE_DIR
                             "/tests/e2e/fixtures/failing_step.json");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("[1/5] {\"wait\":0.1} ok"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[3/5] {\"expectInactive\":\"NoSuchObject\"} ok"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[4/5] {\"expectLog\":\"a line the game never writes\",\"timeout\":0.5} FAILED\n"
                              "  expected: a log line containing \"a line the game never writes\" within 0.5 s\n"
                              "  found:    none; the last line is"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[5/5]"), std::string::npos) << "the run stops at the first failure";
    EXPECT_NE(run.output.find("qa: failed at step 4 of 5"), std::string::npos) << run.output;
}

TEST_F(QaRun, APassingScriptExitsZeroAndAMalformedOneExitsTwo) {
    const std::string good = data.write("good.json", R"({"steps": [{"wait": 0.05}, {"expectLog": "quarn starting"}]})");
    const QuarnRun passing = runQuarn("--headless --data-dir " + data.path() + " --drive " + good);
    EXPECT_EQ(passing.status, 0) << passing.output;
    EXPECT_NE(passing.output.find("qa: all 2 steps passed"), std::string::npos) << passing.output;

    // The first step is valid and only the second names an unknown action. Status 2 keeps this
    // apart from the 1 of a step that ran and failed.
    const std::string bad = data.write("bad.json", R"({"steps": [{"wait": 0.05}, {"clik": "Menu/Play"}]})");
    EXPECT_EQ(runQuarn("--headless --data-dir " + data.path() + " --drive " + bad).status, 2);
}

TEST_F(QaRun, ARunThatEndsBeforeTheScriptIsAFailure) {
    // A wait of 5 seconds cannot finish in a run limited to 0.5, so the limit ends the run with
    // the script still open.
    const std::string slow = data.write("slow.json", R"({"steps": [{"wait": 5}]})");
    const QuarnRun run = runQuarn("--headless --seconds 0.5 --data-dir " + data.path() + " --drive " + slow);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("the run ended"), std::string::npos) << run.output;
}

TEST_F(QaRun, AWindowedRunTakesTheScriptsScreenshotsAndEndsCleanly) {
    const std::string shot = data.file("menu.png");
    const std::string script = data.write("shot.json", R"({"steps": [{"expectScene": 1, "timeout": 5}, {"screenshot": ")" + shot + R"("}]})");
    // The run's data gets its own subfolder, apart from the script and the picture.
    const QuarnRun run = runQuarn("--fresh-data --data-dir " + data.file("d") + " --drive " + script);
    // Only a failure before the first step was reported counts as a machine without a window. Once
    // "[1/2]" is printed, a bad status goes on to the checks below.
    if (run.status != 0 && run.output.find("[1/2]") == std::string::npos)
        GTEST_SKIP() << "no window or OpenGL context on this machine";
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[2/2] {\"screenshot\":\"" + shot + "\"} ok (wrote " + shot + ")"), std::string::npos) << run.output;
    EXPECT_GT(data.read("menu.png").size(), 1000u);
}

}  // namespace
}  // namespace quarn::testing
