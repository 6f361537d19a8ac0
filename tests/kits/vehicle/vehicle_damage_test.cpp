#include "engine/physics/box_collider.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/shooter_events.h"
#include "kits/vehicle/vehicle_damage.h"
#include "tests/kits/vehicle/car_fixture.h"

#include <vector>

namespace quarn::vehicle {
namespace {

using VehicleDamageTest = testing::CarFixture;

// Shots wear a car down: smoke, then fire, then one explosion. Only a car the level names as its
// target announces it; the police car never does, however often it is hit after.
TEST_F(VehicleDamageTest, ATargetCarReportsItsDestructionOnceAndThePoliceCarNever) {
    std::vector<std::string> destroyed;
    shooter::ShooterEvents::of(world).vehicleDestroyed.subscribe([&](GameObject& v) { destroyed.push_back(v.name); });
    seconds(0.5f);
    struct Case {
        bool target;
        std::size_t reports;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.target);
        destroyed.clear();
        GameObject& car = world.instantiate(*carObject, {c.target ? 20.0f : -20.0f, 0.9f, 0}, glm::quat(1, 0, 0, 0));
        auto* damage = car.getComponent<VehicleDamage>();
        ASSERT_NE(damage, nullptr);
        damage->reportsKill = c.target;
        step(5);
        GameObject* smoke = damage->smoke.get();
        GameObject* fire = damage->fire.get();
        ASSERT_TRUE(smoke && fire);
        struct Shot {
            float amount;
            bool smoking, burning, destroyed;
        };
        const Shot shots[] = {{100, false, false, false}, {100, true, false, false}, {100, true, true, false},
                              {100, true, true, true},    {100, true, true, true}};
        for (const Shot& s : shots) {
            shooter::DamageInfo hit;
            hit.amount = s.amount;
            hit.byPlayer = true;
            shooter::deliverDamage(car, hit);
            step();
            EXPECT_EQ(smoke->activeSelf(), s.smoking);
            EXPECT_EQ(fire->activeSelf(), s.burning);
            EXPECT_EQ(damage->destroyed(), s.destroyed);
        }
        EXPECT_EQ(destroyed.size(), c.reports);
    }
}

// The wreck's blast is the doing of whoever wrecked the car: a bystander it kills is reported as
// their kill, never as the car's.
TEST_F(VehicleDamageTest, ABystanderKilledByTheWreckIsCreditedToWhoeverWreckedIt) {
    std::vector<shooter::DeathReport> deaths;
    shooter::ShooterEvents::of(world).deaths.subscribe([&](const shooter::DeathReport& d) { deaths.push_back(d); });
    GameObject& shooter = world.createObject("Player");
    GameObject& bystander = world.createObject("Bystander", nullptr, false);
    bystander.layer = shooter::layers::Characters;
    bystander.transform().setPosition(position() + glm::vec3(2.5f, 0, 0));
    bystander.addComponent<BoxCollider>().size = glm::vec3(0.5f, 1.8f, 0.5f);
    bystander.addComponent<shooter::CharacterDamage>().hitPoints = 10;
    bystander.setActive(true);
    step(5);
    auto* damage = carObject->getComponent<VehicleDamage>();
    ASSERT_NE(damage, nullptr);
    shooter::DamageInfo shot;
    shot.amount = damage->hitPoints - 1;
    shot.attacker = &shooter.transform();
    shot.byPlayer = true;
    shooter::deliverDamage(*carObject, shot);
    shooter::DamageInfo scrape;  // the last point goes in a crash nobody dealt
    scrape.amount = 5;
    scrape.inflictor = &carObject->transform();
    shooter::deliverDamage(*carObject, scrape);
    step(3);
    ASSERT_TRUE(damage->destroyed());
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].attackerName, "Player");
    EXPECT_TRUE(deaths[0].killedByPlayer);
    EXPECT_EQ(deaths[0].means, shooter::MeansOfDeath::Blast);
}

// The cabin is a collider of its own above the body: a shot that strikes it wears the car down too.
TEST_F(VehicleDamageTest, AShotThroughTheCabinHurtsTheCar) {
    step(5);
    auto* damage = carObject->getComponent<VehicleDamage>();
    GameObject* cabin = world.find("Cabin");
    ASSERT_TRUE(damage && cabin);
    ASSERT_TRUE(cabin->transform().isChildOf(carObject->transform()));
    const float before = damage->hitPoints;
    shooter::DamageInfo hit;
    hit.amount = 40;
    hit.byPlayer = true;
    shooter::deliverDamage(*cabin, hit);
    EXPECT_FLOAT_EQ(damage->hitPoints, before - 40);
}

}  // namespace
}  // namespace quarn::vehicle
