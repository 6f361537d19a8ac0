// The maps in the real gameplay scene: a campaign level paints its ground once it comes to life, the
// map key opens the full map over it, and loading the scene again brings the next level's ground with
// the full map closed, never the last scene's.
#include "engine/input/input.h"
#include "engine/scene/scene_paths.h"
#include "kits/minimap/map_ground.h"
#include "kits/minimap/map_grounds.h"
#include "kits/minimap/minimap.h"
#include "tests/game/levels/campaign_level_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

using testing::CampaignLevelScene;

GameObject* inScene(World& world, const std::string& path) { return findInScene(world, world.activeScene(), path); }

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
    const auto* ground = scene.root().getComponent<minimap::MapGround>();
    ASSERT_NE(ground, nullptr) << "each level carries its map";
    ASSERT_TRUE(ground->painted());
    EXPECT_EQ(minimap::currentGround(world), &ground->image());
    const auto* minimap = inScene(world, "FeedbackCanvas/Minimap")->getComponent<minimap::Minimap>();
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(minimap->fullMap.get(), inScene(world, "MapCanvas/FullMap"));

    pressMapKey(world);
    ASSERT_TRUE(inScene(world, "MapCanvas/FullMap")->activeSelf());
    const std::uint32_t firstPicture = ground->image().texture->id;

    GameConfiguration::CurrentLevel(3);
    ASSERT_TRUE(world.service<SceneManager>()->loadScene(2));
    world.frame(CampaignLevelScene::kFrame);
    EXPECT_FALSE(inScene(world, "MapCanvas/FullMap")->activeSelf()) << "the new scene opens with the map closed";
    EXPECT_EQ(minimap::currentGround(world), nullptr) << "no map until the new level comes to life";
    auto* manager = world.findObjectOfType<LevelsManager>(true);
    ASSERT_NE(manager, nullptr);
    manager->ActiveLevel();
    world.frame(CampaignLevelScene::kFrame);
    const minimap::GroundImage* now = minimap::currentGround(world);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now->texture->id, firstPicture);
    EXPECT_EQ(now, &manager->level->gameObject().getComponent<minimap::MapGround>()->image());
}

}  // namespace
}  // namespace quarn::game
