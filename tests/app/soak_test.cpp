// Twenty fights in one process, the bot playing through the end screens: the world's counts at
// each briefing and the resident memory after the warm-up stay where they were.
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>
#include <string>

namespace quarn::app {
namespace {

TEST(Soak, TwentyFightsInOneProcessKeepNothing) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "QUARN_BIN is set by ctest";
    quarn::testing::TempFolder data;
    const auto run = quarn::testing::runQuarn(fmt::format(
        "--headless --fresh-data --data-dir {} --play campaign:1 --autoplay --seed 2 --soak 20", data.path()),
        quarn::testing::Errors::Collected);
    std::string soakLines;  // what the soak said, fight by fight
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("soak: ") != std::string::npos) soakLines += line + "\n";
    EXPECT_EQ(run.status, 0) << soakLines;
    EXPECT_NE(soakLines.find("soak: 20 fights"), std::string::npos) << soakLines;
    EXPECT_NE(soakLines.find(": flat"), std::string::npos) << soakLines;
    EXPECT_EQ(soakLines.find("soak: at fight"), std::string::npos) << soakLines;
}

}  // namespace
}  // namespace quarn::app
