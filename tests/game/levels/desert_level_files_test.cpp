// Levels 2 to 4 are written by small generators; the committed files must be what they write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(DesertLevelFiles, TheCommittedLevelsAreWhatTheirGeneratorsWrite) {
    for (const char* level : {"level_02", "level_03", "level_04"}) {
        const std::string command = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/levels/" + level + ".py --check";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

}  // namespace
