// Levels 8 to 10 are written by small generators; the committed files must be what they write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(LateLevelFiles, TheCommittedLevelsAreWhatTheirGeneratorsWrite) {
    for (const char* level : {"level_08", "level_09", "level_10"}) {
        const std::string command = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/levels/" + level + ".py --check";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

}  // namespace
