/*
 * Runs the Python generator in check mode through the shell and passes only when the command's
 * status is zero.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace quarn::game {
namespace {

TEST(DropInPrefabFiles, TheCommittedDropAndItsTestBedAreWhatTheGeneratorWrites) {
    const std::string command = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/dropin_prefabs.py --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace quarn::game
