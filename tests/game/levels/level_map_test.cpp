// The maps in the real gameplay scene: a campaign level has its ground painted once it comes to
// life, the map key opens the full map over it, and loading the scene again brings the next level's
// ground with the full map closed, never the last scene's.
#include "engine/input/input.h"
#include "engine/scene/scene_paths.h"
#include "kits/minimap/map_grounds.h"
#include "kits/minimap/minimap.h"
#include "tests/game/levels/campaign_level_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

using testing::CampaignLevelScene;

minimap::Minimap* minimapOf(World& world) {
    GameObject* o = findInScene(world, world.activeScene(), "FeedbackCanvas/Minimap");
    return o ? o->getComponent<minimap::Minimap>() : nullptr;
}

void pressMapKey(World& world) {
    Input& input = *world.service<Input>();
    input.injectKey("Tab", true);
    world.frame(CampaignLevelScene::kFrame);
    input.injectKey("Tab", false);
    world.frame(CampaignLevelScene::kFrame);
}

TEST(LevelMap, TheLevelsGroundShowsAndTheFullMapNeverOutlivesItsScene) {
    CampaignLevelScene scene(2);
    World& world = scene.world;
    const minimap::GroundImage* first = minimap::MapGrounds::of(world).current();
    ASSERT_NE(first, nullptr) << "the level's ground is painted as it comes to life";
    EXPECT_NE(first->colourAt((first->focusMin + first->focusMax) * 0.5f).a, 0);
    const std::uint32_t firstPicture = first->texture->id;
    ASSERT_NE(minimapOf(world), nullptr);
    pressMapKey(world);
    ASSERT_TRUE(minimapOf(world)->fullMapOpen());

    GameConfiguration::CurrentLevel(3);
    ASSERT_TRUE(world.service<SceneManager>()->loadScene(2));
    world.frame(CampaignLevelScene::kFrame);
    ASSERT_NE(minimapOf(world), nullptr);
    EXPECT_FALSE(minimapOf(world)->fullMapOpen()) << "the new scene opens with the minimap";
    EXPECT_EQ(minimap::MapGrounds::of(world).current(), nullptr) << "no map until the new level comes to life";
    auto* manager = world.findObjectOfType<LevelsManager>(true);
    ASSERT_NE(manager, nullptr);
    manager->ActiveLevel();
    const minimap::GroundImage* now = minimap::MapGrounds::of(world).current();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now->texture->id, firstPicture);
}

}  // namespace
}  // namespace quarn::game
