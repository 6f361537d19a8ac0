// Where the game reads its content: the folder given with --content, or the one beside the program.
#include "tests/support/quarn_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quarn::app {
namespace {

using quarn::testing::TempFolder;

// Copies the whole log into one string. A log that is missing or cannot be opened gives an empty
// string, so a search for an expected line fails, while a search that expects no match would pass.
// Call it after runQuarn has returned the status of the run.
std::string readLog(const TempFolder& data) {
    std::ifstream file(data.path() + "/quarn.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ContentOption, TheGivenFolderIsReadAndAFolderWithoutScenesIsRefused) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "needs the quarn program (run through ctest)";
    TempFolder content, data;
    content.write("scenes/build_list.json", R"({"scenes": [{"name": "fixture", "file": "fixture.json"}]})");
    content.write("scenes/fixture.json", R"({"objects": [{"name": "Only"}]})");
    // The fixture borrows the repository's own key bindings, so the given folder holds a build
    // list, a scene and input.json. Its scene is named 'fixture' because the usual content has
    // 'startup' as scene 0; the log line then tells which folder was read.
    std::ifstream bindings(QUARN_SOURCE_DIR "/content/input.json");
    std::stringstream text;
    text << bindings.rdbuf();
    content.write("input.json", text.str());
    const auto run = quarn::testing::runQuarn("--headless --seconds 0.1 --data-dir " + data.path() + " --content " + content.path());
    EXPECT_EQ(run.status, 0) << readLog(data);
    EXPECT_NE(readLog(data).find("scene 0 'fixture' active"), std::string::npos) << "the given folder's scenes were read";

    // The refused run gets a data folder of its own, so nothing from the good run is in it.
    TempFolder empty, data2;
    EXPECT_EQ(quarn::testing::runQuarn("--headless --seconds 0.1 --data-dir " + data2.path() + " --content " + empty.path()).status, 2);
}

TEST(ContentOption, WithoutTheOptionTheContentBesideTheProgramIsUsed) {
    if (!quarn::testing::haveQuarnBinary()) GTEST_SKIP() << "needs the quarn program (run through ctest)";
    TempFolder data;
    const auto run = quarn::testing::runQuarn("--headless --seconds 0.1 --data-dir " + data.path());
    EXPECT_EQ(run.status, 0);
    const std::string log = readLog(data);
    EXPECT_NE(log.find("scene 0 'startup' active"), std::string::npos);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace quarn::app
