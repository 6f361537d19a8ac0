#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// Every scene of the build list loads without an error, with the game's components registered.
TEST(ContentScenes, EveryBuildListSceneLoads) {
    World world;
    auto& scenes = world.addService<SceneManager>(world, std::string(QUARN_SOURCE_DIR) + "/content/scenes/build_list.json");
    ASSERT_EQ(scenes.sceneCount(), 4);  // start-up, menu, gameplay and the arena
    for (int index = 0; index < scenes.sceneCount(); ++index) {
        EXPECT_TRUE(scenes.loadScene(index)) << "scene " << index;
        world.frame(1.0 / 60);
    }
    for (const auto& line : world.log().lines()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

}  // namespace
}  // namespace quarn
