#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The tank's collider boxes come from its model file through the generator, so a changed model and
// a stale prefab fail here.
TEST(FighterPrefabs, AreWhatTheirGeneratorWrites) {
    const std::string command = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/fighter_prefabs.py --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run python3 tools/fighter_prefabs.py and commit the result";
}

}  // namespace
