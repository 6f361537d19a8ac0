// Two fights in one process, stepped frame by frame in turn: each world keeps its own managers, its
// own on-screen stick, its own tank shell damage and its own tally, whatever the other one does.
#include "engine/prefs/preference_store.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "game/state/singleton.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/world/tank_turret.h"
#include "kits/touch/on_screen_joystick.h"
#include "tests/support/fight_scene.h"
#include "tests/support/temp_folder.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// Stands in for both the level list and its one level: currentLevel() returns the component
// itself, so a kill reported through the controller lands in this counter. The total of ten stays
// above the one or two kills these tests cause.
struct CountingLevel : Component, CampaignLevel, CampaignLevels {
    int kills = 0;
    void EnemyKilled(Transform*, bool) override { ++kills; }
    int totalEnemies() const override { return 10; }
    void ObjectiveComplete() override {}
    int killCount() const override { return kills; }
    CampaignLevel* currentLevel() override { return this; }
    int levelCount() const override { return 1; }
};

// One campaign fight: its controller and level, a player standing in front of a tank.
struct Fight {
    explicit Fight(int shellDamage) {
        scene.world.addService<PreferenceStore>(folder.path(), scene.world.log());
        // Setup runs with this world current, and the scope ends with the constructor. Afterwards
        // no world is current, so frame() and destroyVehicle() each open their own scope.
        CurrentWorldScope current{scene.world};
        scene.ground(120);
        player = &scene.player({0, 0, -20});
        player->hitPoints = player->maximumHitPoints = 1000;
        GameObject& levels = scene.world.createObject("Levels", nullptr, false);
        level = &levels.addComponent<CountingLevel>();
        // Created inactive so that levelsManager is set before the controller is activated.
        GameObject& holder = scene.world.createObject("GameController", nullptr, false);
        controller = &holder.addComponent<GameController>();
        controller->levelsManager = &levels;
        holder.setActive(true);
        GameObject& tank = scene.box("Tank", {0, 1, 0}, {3, 2, 5});
        tank.addComponent<shooter::TankTurret>();
        // The damage is held per world and returned by reference; the two fights give different
        // values to tell their shells apart.
        shooter::TankTurret::bulletDamage(scene.world) = shellDamage;
    }
    World& world() { return scene.world; }
    void frame() {
        CurrentWorldScope current{scene.world};
        scene.world.frame(testing::FightScene::kFrame);
    }
    void destroyVehicle() {
        CurrentWorldScope current{scene.world};
        GameObject& truck = scene.world.createObject("Truck");
        shooter::ShooterEvents::of(scene.world).vehicleDestroyed.invoke(truck);
    }

    // Declared before the scene so that it outlives the world and the preference store inside it.
    testing::TempFolder folder;
    testing::FightScene scene;
    shooter::FPSPlayer* player = nullptr;
    CountingLevel* level = nullptr;
    GameController* controller = nullptr;
};

// No test adds a Pool; Instance() is expected to supply one for the current world.
struct Pool : Singleton<Pool> {};

// The initialiser runs before the test bodies, so both component types are registered by the time
// a fight uses them.
const bool registered = [] {
    reflectComponent<CountingLevel>("CountingLevel");
    reflectComponent<Pool>("Pool");
    return true;
}();

TEST(SideBySideWorlds, TwoFightsSteppedInTurnShareNoManagerStickShellDamageOrTally) {
    GameConfiguration::gameMode = GameMode::Campaign;
    Fight a(13), b(7);
    // in() asks a named world and works with none current, while get() answers for the current
    // world and gives null outside a scope.
    ASSERT_EQ(GameController::Instance.in(&a.world()), a.controller);
    ASSERT_EQ(GameController::Instance.in(&b.world()), b.controller);
    {
        CurrentWorldScope current{b.world()};
        EXPECT_EQ(GameController::Instance.get(), b.controller) << "the current world answers";
    }
    EXPECT_EQ(GameController::Instance.get(), nullptr) << "no current world, no manager";

    // Opposite stick settings go in before the frames, so the checks at the end show that 480
    // alternating frames did not mix them.
    touch::OnScreenJoystick::state(a.world()).sprintLock = true;
    touch::OnScreenJoystick::AllowSprint(b.world(), false);
    a.destroyVehicle();
    a.destroyVehicle();
    b.destroyVehicle();
    for (int frame = 0; frame < 8 * 60; ++frame) {
        a.frame();
        b.frame();
    }

    EXPECT_EQ(a.level->kills, 2);
    EXPECT_EQ(b.level->kills, 1);
    const float hurtA = testing::FightScene::hurt(*a.player), hurtB = testing::FightScene::hurt(*b.player);
    // Damage must be above zero first, since a player never hit would also pass the remainder
    // checks below.
    EXPECT_GT(hurtA, 0);
    EXPECT_GT(hurtB, 0);
    // Hits of 13 leave no remainder, for example 39 after three. One foreign shell of 7 would make
    // 13 + 7 = 20 and leave 7.
    EXPECT_EQ(std::fmod(hurtA, 13.0f), 0.0f) << hurtA << ": only this world's shells";
    EXPECT_EQ(std::fmod(hurtB, 7.0f), 0.0f) << hurtB << ": only this world's shells";
    EXPECT_TRUE(touch::OnScreenJoystick::IsSprinting(a.world()));
    EXPECT_TRUE(touch::OnScreenJoystick::state(a.world()).sprintAllowed);
    EXPECT_FALSE(touch::OnScreenJoystick::IsSprinting(b.world()));
    EXPECT_FALSE(touch::OnScreenJoystick::state(b.world()).sprintAllowed);
}

TEST(SideBySideWorlds, QuittingOneWorldLeavesTheOthersManagersInPlace) {
    GameConfiguration::gameMode = GameMode::Campaign;
    // Held by pointer so that this world can be destroyed in mid-test while the other goes on.
    auto a = std::make_unique<Fight>(10);
    Fight b(10);
    Pool* poolOfB = nullptr;
    {
        CurrentWorldScope current{a->world()};
        ASSERT_NE(Pool::Instance(), nullptr);
        a->world().quit();
        EXPECT_EQ(Pool::Instance(), nullptr) << "the quitting world refuses";
    }
    {
        CurrentWorldScope current{b.world()};
        poolOfB = Pool::Instance();
        EXPECT_NE(poolOfB, nullptr) << "the other one does not";
    }
    // The scope on this world closed with its block above, so the world is not current when it is
    // destroyed.
    a.reset();
    b.destroyVehicle();
    b.frame();
    CurrentWorldScope current{b.world()};
    // The same pointer as before shows that the pool was kept, not made anew after the other world
    // went away.
    EXPECT_EQ(Pool::Instance(), poolOfB);
    EXPECT_EQ(GameController::Instance.get(), b.controller);
    EXPECT_EQ(b.level->kills, 1);
}

}  // namespace
}  // namespace quarn::game
