// How hard level 1's riflemen hit a player who stands in the open yard: fair fire hurts steadily (a few
// hit points a second) rather than cutting the player down in a few seconds.
#include "kits/shooter/player/fps_movement.h"
#include "tests/game/levels/campaign_level_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

constexpr double kStand = 5;  // game seconds in the open
const glm::vec3 kOpenYard{-2.5f, 0, 7};  // between the centre wall and the north walls, every guard in range

float hitPointsLostStandingInTheOpen(std::uint64_t seed) {
    testing::CampaignLevelScene scene(1, seed);
    GameObject& rig = *scene.controller->fpsPlayer;
    auto* player = rig.getComponent<shooter::FPSPlayer>();
    auto* movement = rig.getComponent<shooter::FPSMovement>();
    if (!player || !movement) throw std::runtime_error("no player");
    movement->teleport(kOpenYard);
    const float before = player->hitPoints;
    for (double t = 0; t < kStand; t += testing::CampaignLevelScene::kFrame)
        scene.world.frame(testing::CampaignLevelScene::kFrame);
    return before - player->hitPoints;
}

TEST(LevelEnemyFire, AGuardedYardHurtsAPlayerInTheOpenSteadilyButNotAtOnce) {
    // One run is a handful of bursts, at the mercy of the draws; the mean of several fights is the measure.
    constexpr std::uint64_t kSeeds[] = {1, 2, 3, 4, 5, 6};
    float lost = 0;
    for (std::uint64_t seed : kSeeds) lost += hitPointsLostStandingInTheOpen(seed);
    const float perSecond = lost / (kStand * std::size(kSeeds));
    std::printf("level 1, open yard: %.1f hit points a second\n", perSecond);
    // A spread of half a metre at every range cost 12 a second here, the whole bar in under ten seconds.
    EXPECT_GT(perSecond, 1.0f) << "the guards should still punish standing in the open";
    EXPECT_LT(perSecond, 6.0f) << "the guards should not cut the player down in a few seconds";
}

}  // namespace
}  // namespace quarn::game
