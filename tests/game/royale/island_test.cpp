// The shipped island, loaded as the menu's battle royale loads it: the gameplay scene in the match's mode.
#include "app/game_services.h"
#include "app/quick_start.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_paths.h"
#include "engine/terrain/water.h"
#include "game/royale/battle_royale_manager.h"
#include "game/royale/zone_damage.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/weapons/pickup.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/player_seat.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quarn::game {
namespace {

// The generator runs as a separate process, so python3 has to be on the path. Its exit status
// decides the result: zero passes, anything else fails and prints the command. The second command
// covers the variant with 100 opponents, which is kept in a file of its own.
TEST(IslandFile, TheCommittedIslandsAreWhatTheGeneratorWrites) {
    const std::string tool = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/royale/island.py --check";
    for (const std::string command : {tool, tool + " --opponents 100 --out prefabs/royale/battle_royale_100.json"})
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Members are built in the order declared and destroyed in reverse, so the temporary folder
// outlives the world that stores its data there, and the world is already the current one when the
// constructor's body loads the match.
class Island : public ::testing::Test {
protected:
    // The checks here are EXPECT because googletest's ASSERT macros return from the function,
    // which a constructor does not allow. A failed load is therefore reported and the test body
    // still runs.
    Island() {
        EXPECT_TRUE(app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
        EXPECT_TRUE(app::quickStart(world, {GameMode::BattleRoyale, 0}));
        for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);
    }
    // The mode is a static that outlives the world. Left alone, it would carry over into the next
    // test run in the same process.
    ~Island() override { GameConfiguration::gameMode = GameMode::Campaign; }
    GameObject* object(const std::string& path) const { return world.findAnywhere(path); }

    quarn::testing::TempFolder data;
    World world{24};
    CurrentWorldScope scope{world};
};

TEST_F(Island, TheMatchWaitsForTheDropOnAnIslandWithLootOnTheMesh) {
    BattleRoyaleManager* match = BattleRoyaleManager::Instance.get();
    ASSERT_NE(match, nullptr) << "the match's root is switched on in its mode";
    EXPECT_EQ(match->totalEnemiesCount, 30);
    EXPECT_FALSE(match->matchStarted());
    EXPECT_FALSE(object("BattleRoyaleManager/Zone")->activeSelf()) << "no zone during the drop";
    EXPECT_TRUE(object("BattleRoyaleManager/DropIn")->activeSelf());
    EXPECT_FALSE(object("BattleRoyaleManager/Opponents")->activeSelf());
    EXPECT_FALSE(object("FeedbackCanvas")->activeSelf()) << "the fight's crosshair and minimap wait for the landing";
    EXPECT_FALSE(object("Level 01")->activeSelf()) << "no campaign level in a match";
    ASSERT_FALSE(match->zones.empty());
    // Each zone is compared with the one before it, hence the start at 1: zones must begin later
    // and be narrower as the list goes on.
    for (std::size_t i = 1; i < match->zones.size(); ++i) {
        EXPECT_GT(match->zones[i].StartTimeSeconds, match->zones[i - 1].StartTimeSeconds);
        EXPECT_LT(match->zones[i].size.x, match->zones[i - 1].size.x);
    }
    ASSERT_NE(object("BattleRoyaleManager/Zone")->getComponent<ZoneDamage>(), nullptr);
    ASSERT_NE(world.findObjectOfType<Water>(true), nullptr);

    NavMesh* nav = world.service<NavMesh>();
    ASSERT_TRUE(nav && nav->isBuilt());
    const glm::vec3 centre = object("BattleRoyaleManager/Zone")->transform().position();
    ASSERT_TRUE(nav->samplePosition(centre, 15).has_value()) << "the zones close in on land";
    for (const char* place : {"Village", "Port", "Farm", "Radio Hill", "Fort"}) {
        SCOPED_TRACE(place);
        GameObject* where = object(std::string("BattleRoyaleManager/Island/") + place);
        ASSERT_NE(where, nullptr);
        int weapons = 0;
        for (auto* pickup : world.findObjectsOfType<shooter::Pickup>(true)) {
            if (pickup->kind != shooter::PickupKind::Weapon) continue;
            const glm::vec3 at = pickup->transform().position();
            // rfind with position 0 can match only at the very start, so this is a prefix test.
            // For "Port", a name that has the word further in gives npos and is skipped.
            if (pickup->gameObject().name.rfind(place, 0) != 0) continue;
            ++weapons;
            // The mesh must lie within 1.5 of the pickup, which catches loot left floating or
            // buried. The height check after it catches loot on a walkable sea bed.
            EXPECT_TRUE(nav->samplePosition(at, 1.5f).has_value()) << pickup->gameObject().name << " lies on the ground";
            EXPECT_GT(at.y, 0.5f) << "above the sea";
        }
        EXPECT_GE(weapons, 3);
    }
}

// Each car parked on the island stands on its wheels, and the player who walks into its door is
// offered the drive button and, with the use key, is put at its wheel as in the campaign.
TEST_F(Island, ThePlayerGetsIntoEachParkedCarThroughItsDoor) {
    BattleRoyaleManager* match = BattleRoyaleManager::Instance.get();
    ASSERT_NE(match, nullptr);
    match->StartGame(object("BattleRoyaleManager/DropIn")->transform());
    // Two seconds of frames pass before the first car is measured.
    for (int i = 0; i < 120; ++i) world.frame(1.0 / 60);
    auto* legs = object("PlayerRig/Player")->getComponent<shooter::FPSMovement>();
    auto* input = world.service<Input>();
    ASSERT_TRUE(legs && input);
    const char* places[] = {"Village", "Port", "Farm", "Fort", "Airstrip"};
    for (const char* place : places) {
        SCOPED_TRACE(place);
        GameObject* car = object(std::string("BattleRoyaleManager/Vehicles/Vehicle ") + place);
        ASSERT_NE(car, nullptr);
        EXPECT_GT(car->transform().up().y, 0.95f) << "upright";
        const glm::vec3 centre = car->transform().position();
        float ground = -1;
        // The ray starts 3 above the car's centre and points down, so a hit at distance 3.55 puts
        // the centre 0.55 above the ground. Hits on the car or its children are passed over and
        // the first other one is taken, which relies on hits coming nearest first. With no hit,
        // ground stays -1 and the check below fails.
        for (const RaycastHit& hit : world.service<PhysicsWorld>()->raycastAll(centre + glm::vec3(0, 3, 0), {0, -1, 0}, 10,
                                                                               kAllLayers, QueryTriggerInteraction::Ignore))
            if (GameObject* o = hit.object.get(); o && !o->transform().isChildOf(car->transform()) && o != car) {
                ground = hit.distance - 3;
                break;
            }
        EXPECT_NEAR(ground, 0.55f, 0.15f) << "on its wheels, neither sunk nor resting on its body";
        legs->teleport(object(std::string("BattleRoyaleManager/Vehicles/Vehicle ") + place + "/Door")->transform().position());
        for (int i = 0; i < 10; ++i) world.frame(1.0 / 60);
        EXPECT_TRUE(object("InGameUi/ContextButton")->activeInHierarchy()) << "the drive button is offered at the door";
        // The key is down for exactly one frame. The same key gets in and out, so each press must
        // count once; the 90 frames after it give the change of seat a second and a half.
        input->injectKey("F", true);
        world.frame(1.0 / 60);
        input->injectKey("F", false);
        for (int i = 0; i < 90; ++i) world.frame(1.0 / 60);
        EXPECT_EQ(vehicle::PlayerSeat::of(world).car(), car->getComponent<vehicle::Car>()) << "at its wheel";
        EXPECT_FALSE(object("PlayerRig/Player")->activeSelf());
        input->injectKey("F", true);
        world.frame(1.0 / 60);
        input->injectKey("F", false);
        for (int i = 0; i < 90; ++i) world.frame(1.0 / 60);
        EXPECT_EQ(vehicle::PlayerSeat::of(world).car(), nullptr) << "out again";
        // This one is fatal because the next car needs the player on foot again: legs belongs to
        // that object and is teleported to the next door.
        ASSERT_TRUE(object("PlayerRig/Player")->activeSelf());
    }
}

}  // namespace
}  // namespace quarn::game
