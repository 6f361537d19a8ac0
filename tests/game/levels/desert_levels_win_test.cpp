// Levels 2 to 4 played to the end on the real gameplay scene, with every enemy felled as soon as it
// is alive and every objective's action taken as soon as its volume is there: the spawners bring
// enough enemies, the objectives unlock one another, and the mission completes.
#include "engine/physics/box_collider.h"
#include "game/mission/objective_trigger.h"
#include "kits/shooter/damage/character_damage.h"
#include "tests/game/levels/campaign_level_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kLongestFight = 240;  // game seconds

struct Outcome {
    bool completed = false;
    double seconds = 0;
    int kills = 0, objectives = 0;
};

Outcome playThrough(int number) {
    testing::CampaignLevelScene scene(number);
    Outcome outcome;
    scene.controller->missionCompleteCalled.subscribe([&] { outcome.completed = true; });
    for (double t = 0; t < kLongestFight && !outcome.completed; t += kFrame) {
        scene.world.frame(kFrame);
        outcome.seconds = t;
        for (auto* enemy : scene.root().getComponentsInChildren<shooter::CharacterDamage>())
            if (!enemy->dead()) enemy->ApplyDamage({.amount = 1e6f, .byPlayer = true});
        for (auto* site : scene.root().getComponentsInChildren<ObjectiveTrigger>()) {
            auto* volume = site->gameObject().getComponent<BoxCollider>();
            if (!site->once && volume && volume->enabled()) site->Action();
        }
    }
    outcome.kills = scene.level->enemiesKilled;
    outcome.objectives = scene.level->ObjectiveCompleted;
    return outcome;
}

TEST(DesertLevels, EachCanBeWonByKillingWhatComesAndDoingItsObjectives) {
    struct Case {
        int level;
        int objectives;
    };
    for (const Case c : {Case{2, 0}, Case{3, 2}, Case{4, 2}}) {
        const Outcome outcome = playThrough(c.level);
        EXPECT_TRUE(outcome.completed) << "level " << c.level << ": " << outcome.kills << " kills, "
                                       << outcome.objectives << " objectives after " << outcome.seconds << " s";
        EXPECT_EQ(outcome.objectives, c.objectives) << "level " << c.level;
    }
}

}  // namespace
}  // namespace quarn::game
