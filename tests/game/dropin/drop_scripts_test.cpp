// The whole drop played by the QA driver on the test bed scene, by touch and by the keyboard.
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace quarn::game {
namespace {

class DropScript : public ::testing::TestWithParam<const char*> {};

TEST_P(DropScript, PlaysThroughToTheHandOver) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "needs QUARN_BIN, set when CTest runs the test";
    quarn::testing::TempFolder data;
    const std::string source = QUARN_SOURCE_DIR;
    const auto run = quarn::testing::runQuarn("--headless --fresh-data --data-dir " + data.path() + "/data --scene " + source +
                                              "/content/scenes/skydive.json --drive " + source + "/tests/game/dropin/qa/" +
                                              GetParam() + ".json");
    EXPECT_EQ(run.status, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(ByTouchAndByKeys, DropScript, ::testing::Values("drop_by_touch", "drop_by_keys"));

}  // namespace
}  // namespace quarn::game
