#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Every level written by a generator under tools/levels/ is committed as that generator writes it.
TEST(LevelGenerators, EachCommittedLevelIsWhatItsGeneratorWrites) {
    const std::filesystem::path tools = std::filesystem::path(QUARN_SOURCE_DIR) / "tools" / "levels";
    int generators = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tools)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("level_") || entry.path().extension() != ".py") continue;
        ++generators;
        const std::string command = "python3 " + entry.path().string() + " --check";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
    EXPECT_GT(generators, 0) << "no generator found in " << tools;
}

}  // namespace
