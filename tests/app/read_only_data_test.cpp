// The game on a data folder it cannot write: it runs with what was saved and keeps nothing.
#include "tests/support/quarn_process.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::testing {
namespace {

// Saves a value with one run of the program, makes the data folder read-only, and lets a scripted
// run change that value. The change must be visible inside that run and gone afterwards.
TEST(ReadOnlyData, TheGameRunsWithTheSavedValuesAndSaysNothingWillBeKept) {
    if (!haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is not set (run the tests through ctest)";
    TempFolder data, scripts;
    const std::string dir = " --data-dir " + data.path();
    ASSERT_EQ(runQuarn("--headless --seconds 3" + dir).status, 0) << "a first run writes the defaults";
    ASSERT_EQ(runQuarn("prefs set Dollars int 750" + dir).status, 0);
    const std::string script = scripts.write("run.json", R"({"steps": [
        {"expectScene": "menu", "timeout": 5},
        {"expectText": "MenuRoot/TopBar/Cash/Value", "equals": "750"},
        {"expectLog": "the game runs with the saved values and nothing of this run will be kept"},
        {"setPref": "Dollars", "value": 5},
        {"expectPref": "Dollars", "equals": 5}
    ]})");
    {
        // The inner block ends the guard's life before the last command below reads the preference
        // again.
        ReadOnlyFolder readOnly(data.path());
        // Permission bits do not stop a process running as root, for example, so the test first
        // asks whether the folder really refuses writes.
        if (!readOnly.holds()) GTEST_SKIP() << "cannot make a folder read-only on this machine";
        const QuarnRun run = runQuarn("--headless" + dir + " --drive " + script);
        EXPECT_EQ(run.status, 0) << run.output;
    }
    // 750 and not 5: the scripted run read its own change back, but the stored value is the
    // earlier one.
    EXPECT_EQ(runQuarn("prefs get Dollars" + dir).output, "750\n");
}

}  // namespace
}  // namespace quarn::testing
