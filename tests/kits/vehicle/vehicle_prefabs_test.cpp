/*
 * Runs the prefab generator with --check through the shell, so python3 must be on the path to
 * pass.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(VehiclePrefabs, AreWhatTheirGeneratorWrites) {
    const std::string command = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/vehicle_prefabs.py --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run python3 tools/vehicle_prefabs.py and commit the result";
}

}  // namespace
