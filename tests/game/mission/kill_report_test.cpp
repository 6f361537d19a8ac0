/*
 * Checks how deaths in the shooter kit reach the campaign's GameController and, through it, the
 * current level. The fixture builds a world whose controller is pointed at a recording level. A
 * test hurts a character or raises the vehicle event, runs frames so that reports can arrive, then
 * compares the level's list of kills with the controller's own headShots count.
 */
#include "engine/prefs/preference_store.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/damage/location_damage.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/shooter_events.h"
#include "tests/support/fight_scene.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// One component acts as both the level and the set of levels: currentLevel() returns the object
// itself, so whatever the controller reports ends up in kills. With a total of 10, the one or two
// kills of a test stay short of it.
struct TallyLevel : Component, CampaignLevel, CampaignLevels {
    std::vector<std::pair<Transform*, bool>> kills;
    void EnemyKilled(Transform* enemy, bool isHeadShot) override { kills.emplace_back(enemy, isHeadShot); }
    int totalEnemies() const override { return 10; }
    void ObjectiveComplete() override {}
    int killCount() const override { return static_cast<int>(kills.size()); }
    CampaignLevel* currentLevel() override { return this; }
    int levelCount() const override { return 1; }
};

// A campaign fight: the controller, its level's tally, and characters from the shooter kit.
class KillReports : public ::testing::Test {
protected:
    KillReports() {
        scene.world.addService<PreferenceStore>(folder.path(), scene.world.log());
        GameConfiguration::gameMode = GameMode::Campaign;
        scene.ground();
        GameObject& levels = scene.world.createObject("Levels", nullptr, false);
        level = &levels.addComponent<TallyLevel>();
        GameObject& holder = scene.world.createObject("GameController", nullptr, false);
        controller = &holder.addComponent<GameController>();
        // The holder is created inactive so that this reference is set before activation brings
        // the controller to life.
        controller->levelsManager = &levels;
        holder.setActive(true);
    }
    // Instance is static and would carry over into the next test, so it is cleared while the world
    // still exists.
    ~KillReports() override { GameController::Instance.reset(); }

    // Declared before the scene and so destroyed after it, because the world's PreferenceStore is
    // given this path.
    testing::TempFolder folder;
    testing::FightScene scene;
    CurrentWorldScope scope{scene.world};
    TallyLevel* level = nullptr;
    GameController* controller = nullptr;
};

TEST_F(KillReports, APlayersHeadShotKillReachesTheControllerOnceWithItsFlagAndNamesComeFromIt) {
    GameObject& soldier = shooter::buildNpc(scene.world, shooter::EnemyType::Soldier, {0, 0, 0});
    soldier.setActive(true);
    const std::string& name = soldier.getComponent<shooter::NpcBrain>()->npcName;
    EXPECT_NE(std::find(GameController::RandomNames.begin(), GameController::RandomNames.end(), name),
              GameController::RandomNames.end())
        << name << " is not one of the controller's names";
    shooter::DamageInfo shot;
    shot.amount = 80;
    shot.byPlayer = true;
    shot.weapon = WeaponName::Sniper;
    // All three hits land with no frame between them, yet the tally below must hold one kill: a
    // death is reported once, however many pellets strike.
    for (int pellet = 0; pellet < 3; ++pellet)
        soldier.getComponentInChildren<shooter::LocationDamage>()->ApplyDamage(shot);
    scene.run(1);
    ASSERT_EQ(level->kills.size(), 1u);
    EXPECT_EQ(level->kills[0].first, &soldier.transform());
    EXPECT_TRUE(level->kills[0].second);
    EXPECT_EQ(controller->headShots, 1);
}

TEST_F(KillReports, ABotsKillAndADestroyedVehicleAreCountedWithoutAHeadShot) {
    GameObject& soldier = shooter::buildNpc(scene.world, shooter::EnemyType::Soldier, {0, 0, 0});
    soldier.setActive(true);
    shooter::DamageInfo shot;
    shot.amount = 500;
    shot.headShot = true;
    soldier.getComponent<shooter::CharacterDamage>()->ApplyDamage(shot);
    GameObject& truck = scene.world.createObject("Truck");
    shooter::ShooterEvents::of(scene.world).vehicleDestroyed.invoke(truck);
    scene.run(0.1);
    ASSERT_EQ(level->kills.size(), 2u);
    // The truck comes first although the soldier was hurt first: the vehicle event is passed on at
    // once, while the soldier's death is reported during the frames that follow.
    EXPECT_EQ(level->kills[0].first, &truck.transform());
    EXPECT_TRUE(level->kills[1].second) << "the level still hears it was a head shot";
    EXPECT_EQ(controller->headShots, 0) << "only the player's head shots count for the fight";
}

}  // namespace
}  // namespace quarn::game
