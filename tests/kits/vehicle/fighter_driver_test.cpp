#include "kits/vehicle/fighter_driver.h"

#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/vehicle_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace quarn::vehicle {
namespace {

// A flat yard with an L-shaped road: 50 m north, then 40 m east. A real saloon waits at its start
// with a real opponent beside it who drives it; a second opponent may stand somewhere.
// An opponent of a match, as the shooter kit makes one: a soldier who fights every other bot.
const std::string kFighter = R"({"type": "NpcOutfit", "fields": {"weapon": "weapon_ak47"}}, {"type": "FighterCommand"},
                                 {"type": "NpcBrain", "fields": {"fightsBots": true}})";

struct Yard {
    static constexpr float kStep = 0.02f;
    World world{5};
    GameObject* carObject = nullptr;
    GameObject* driverObject = nullptr;
    FighterDriver* driver = nullptr;

    explicit Yard(const std::string& stranger = "[200, 0, 200]") {
        world.addService<PhysicsWorld>(world);
        world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        world.setActiveScene(world.createScene());
        std::string error;
        const bool loaded = loadSceneText(world, world.activeScene(), "fighter_driver_test.json", R"({"objects": [
            {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
             "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
            {"name": "NPC Manager", "components": [{"type": "NpcManager"}]},
            {"prefab": "prefabs/vehicles/saloon_blue.json", "name": "Car", "transform": {"position": [0, 0.6, 0]}},
            {"name": "Driver", "transform": {"position": [-2, 0, 0]}, "components": [)" + kFighter + R"(,
                 {"type": "FighterDriver", "fields": {"car": "Car",
                 "route": [[0, 0, 0], [0, 0, 25], [0, 0, 50], [20, 0, 50], [40, 0, 50]]}}]},
            {"name": "Stranger", "transform": {"position": )" + stranger + R"(}, "components": [)" + kFighter + R"(]}
        ]})",
                                          &error);
        EXPECT_TRUE(loaded) << error;
        carObject = world.findAnywhere("Car");
        driverObject = world.findAnywhere("Driver");
        driver = driverObject ? driverObject->getComponent<FighterDriver>() : nullptr;
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) world.frame(kStep);
    }
    Car& car() { return *carObject->getComponent<Car>(); }
    float hitPoints() { return driverObject->getComponent<shooter::CharacterDamage>()->hitPoints; }
    bool gunInHand() {
        const Transform* hand = driverObject->getComponent<ModelRenderer>()->socket("hand");
        return hand && hand->childCount() == 1 && hand->child(0).gameObject().activeSelf();
    }
    bool onFoot() {
        const auto colliders = driverObject->getComponentsInChildren<Collider>(true);
        return !driverObject->getComponent<shooter::NpcBrain>()->seated() &&
               std::all_of(colliders.begin(), colliders.end(), [](Collider* c) { return c->enabled(); });
    }
};

// Metres from the road's centre line.
float offRoad(glm::vec3 p) {
    const float north = p.z <= 50 ? std::abs(p.x) : 1e9f;
    const float east = p.x >= 0 ? std::abs(p.z - 50) : 1e9f;
    return std::min(north, east);
}

TEST(FighterDriver, DrivesTheRoadToItsEndAndStepsOutThere) {
    Yard yard;
    ASSERT_TRUE(yard.driver);
    GameObject* carObject = yard.carObject;
    GameObject* driverObject = yard.driverObject;
    FighterDriver* driver = yard.driver;
    yard.seconds(0.1f);
    ASSERT_TRUE(driver->driving());
    EXPECT_EQ(yard.car().driver.get(), driverObject->getComponent<shooter::FighterCommand>()) << "the car reads its record";
    EXPECT_FALSE(yard.onFoot());
    EXPECT_FALSE(yard.gunInHand()) << "both hands on the wheel";
    float worst = 0, fastest = 0;
    for (int i = 0; i < 40 * 50 && driver->driving(); ++i) {
        yard.seconds(Yard::kStep);
        worst = std::max(worst, offRoad(carObject->transform().position()));
        fastest = std::max(fastest, yard.car().speed());
    }
    EXPECT_EQ(driver->exitReason(), DriverExit::Arrived);
    EXPECT_LT(glm::distance(carObject->transform().position(), glm::vec3(40, 0.6f, 50)), 12.0f);
    EXPECT_LT(worst, 5.0f) << "it keeps to the road, the bend included";
    EXPECT_GT(fastest, 30.0f) << "it drives, not crawls";
    EXPECT_TRUE(yard.onFoot());
    EXPECT_TRUE(yard.gunInHand());
    EXPECT_FALSE(yard.car().driven()) << "the car stands under its hand brake";
    EXPECT_LT(glm::distance(driverObject->transform().position(), carObject->transform().position()), 3.0f)
        << "out at the door";
}

// Whatever gets it out, it leaves the wheel and walks and fights on foot again, unless what struck
// the car killed it at the wheel: then its body drops out at the door and the car is left standing.
TEST(FighterDriver, GetsOutWhenShotWhenWreckedAndWhenAnEnemyComesNear) {
    struct Case {
        const char* what;
        float carDamage;      // one shot at the car
        float carHitPoints;   // or the car worn down to this (0: as it is)
        std::string stranger;
        DriverExit expected;
        bool hurtsDriver, survives;
    } cases[] = {{"a shot at the car", 40, 0, "[200, 0, 200]", DriverExit::Hurt, true, true},
                 {"the car worn to a wreck", 0, 100, "[200, 0, 200]", DriverExit::Wrecked, false, true},
                 {"the car blown up", 300, 0, "[200, 0, 200]", DriverExit::Killed, true, false},
                 {"an enemy by the road", 0, 0, "[3, 0, 14]", DriverExit::EnemyNear, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Yard yard(c.stranger);
        ASSERT_TRUE(yard.driver);
        yard.seconds(0.1f);
        FighterDriver* driver = yard.driver;
        ASSERT_TRUE(driver->driving());
        const float full = yard.hitPoints();
        yard.seconds(1);
        if (c.carHitPoints > 0) yard.carObject->getComponent<VehicleDamage>()->hitPoints = c.carHitPoints;
        if (c.carDamage > 0) {
            shooter::DamageInfo shot;
            shot.amount = c.carDamage;
            shot.byPlayer = true;
            shot.origin = {20, 1, 0};
            shooter::deliverDamage(*yard.carObject, shot);
        }
        yard.seconds(4);
        EXPECT_FALSE(driver->driving());
        EXPECT_EQ(driver->exitReason(), c.expected);
        EXPECT_EQ(yard.driverObject->getComponent<shooter::NpcBrain>()->dead(), !c.survives);
        if (c.survives) {
            EXPECT_TRUE(yard.onFoot());
        }
        EXPECT_FALSE(yard.car().driven());
        EXPECT_EQ(yard.hitPoints() < full, c.hurtsDriver) << "a share of the car's hurt reaches the driver";
        EXPECT_LT(glm::distance(yard.driverObject->transform().position(), yard.carObject->transform().position()), 3.5f)
            << "out at the door";
    }
}

// A car may stop on its side, by a drop or against a wall: the door is then out of reach of the
// walkable ground. The fighter steps out onto the nearest point of the navigation mesh instead, and
// its agent stands on the mesh again.
TEST(FighterDriver, StepsOutOntoTheNavigationMeshWhereverTheDoorIs) {
    Yard yard;
    ASSERT_TRUE(yard.driver);
    NavMesh& nav = yard.world.addService<NavMesh>(yard.world);
    ASSERT_TRUE(nav.build());
    GameObject& highDoor = yard.world.createObject("High Door", &yard.carObject->transform());
    highDoor.transform().setLocalPosition({0, 5, 0});
    yard.car().exitPoint = &highDoor.transform();
    yard.seconds(1);
    ASSERT_TRUE(yard.driver->driving());
    shooter::DamageInfo shot;
    shot.amount = 40;
    shot.byPlayer = true;
    shot.origin = {20, 1, 0};
    shooter::deliverDamage(*yard.carObject, shot);
    for (int i = 0; i < 4 * 50 && yard.driver->driving(); ++i) yard.seconds(Yard::kStep);
    ASSERT_FALSE(yard.driver->driving());
    const glm::vec3 feet = yard.driverObject->transform().position();
    EXPECT_NEAR(feet.y, 0, 0.5f) << "on the ground, not in the air where the door is";
    EXPECT_LT(glm::distance(glm::vec2(feet.x, feet.z), glm::vec2(yard.carObject->transform().position().x,
                                                                 yard.carObject->transform().position().z)), 3.5f);
    EXPECT_TRUE(yard.driverObject->getComponent<NavMeshAgent>()->isOnNavMesh());
    EXPECT_FALSE(yard.world.log().contains("is not near the navigation mesh"));
}

}  // namespace
}  // namespace quarn::vehicle
