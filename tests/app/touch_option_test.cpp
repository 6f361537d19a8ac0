// --touch: fights start with the on-screen controls; without it a desktop run starts on the keyboard.
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace quarn::testing {
namespace {

TEST(TouchOption, StartsTheFightWithTheOnScreenControls) {
    if (!haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is not set (run the tests through ctest)";
    struct Case {
        const char* option;
        const char* expectation;  // the step checking the combat controls
    };
    const Case cases[] = {{"--touch", "expectActive"}, {"", "expectInactive"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TempFolder data;
        const std::string script = data.write("touch.json", std::string(R"({"steps": [
            {"waitActive": "MenuRoot", "timeout": 10}, {"loadScene": "arena"}, {"wait": 0.2},
            {")") + c.expectation + R"(": "ControlsCanvas/CombatControls"}]})");
        const QuarnRun run = runQuarn(std::string("--headless --fresh-data ") + c.option + " --data-dir " + data.path() +
                                      "/data --drive " + script);
        EXPECT_EQ(run.status, 0) << run.output;
    }
}

}  // namespace
}  // namespace quarn::testing
