// Every campaign level is written by its script under tools/levels/; the committed level file must be
// what the script writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace {

const std::string kSource = QUARN_SOURCE_DIR;

int checkGenerator(int level) {
    const std::string command = fmt::format("python3 {}/tools/levels/level_{:02d}.py --check", kSource, level);
    return std::system(command.c_str());
}

TEST(LevelGenerators, EachCommittedLevelIsWhatItsScriptWrites) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        ASSERT_TRUE(std::filesystem::exists(fmt::format("{}/tools/levels/level_{:02d}.py", kSource, level)));
        EXPECT_EQ(checkGenerator(level), 0);
    }
}

}  // namespace
