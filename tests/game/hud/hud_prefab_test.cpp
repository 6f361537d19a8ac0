/*
 * Runs the HUD prefab's generator in check mode and passes only when it exits with 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(HudPrefab, TheCommittedPrefabIsWhatItsGeneratorWrites) {
    const std::string command = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/hud_prefab.py --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
