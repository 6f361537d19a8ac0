#include "engine/nav/nav_mesh.h"
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// Every scene of the build list loads, with the game's components registered, and runs a frame
// without a warning or an error from anything in it.
TEST(ContentScenes, EveryBuildListSceneLoads) {
    World world;
    std::vector<std::string> problems;
    world.log().addSink([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warning) problems.emplace_back(line);
    });
    world.addService<NavMesh>(world);  // a campaign level builds its mesh as it comes to life
    auto& scenes = world.addService<SceneManager>(world, std::string(QUARN_SOURCE_DIR) + "/content/scenes/build_list.json");
    ASSERT_EQ(scenes.sceneCount(), 4);  // start-up, menu, gameplay and the arena
    for (int index = 0; index < scenes.sceneCount(); ++index) {
        EXPECT_TRUE(scenes.loadScene(index)) << "scene " << index;
        EXPECT_EQ(scenes.activeSceneIndex(), index);
        world.frame(1.0 / 60);
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace quarn
