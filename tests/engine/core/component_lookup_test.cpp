// An object keeps the answers of its component lookups: each answer must follow the components as
// they come and go, whichever lookups were made before.
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

struct Part : Component {};
struct Wheel : Part {};
struct Engine : Part {};
struct Seat : Component {};

struct Change {
    const char* name;
    void (*apply)(World&, GameObject&);
    const char* partAfter;  // which Part getComponent<Part> finds: "wheel", "engine" or "" for none
    bool seatAfter;
};

class ComponentLookups : public ::testing::TestWithParam<Change> {};

const char* nameOf(const Part* p) {
    if (!p) return "";
    return dynamic_cast<const Wheel*>(p) ? "wheel" : "engine";
}

TEST_P(ComponentLookups, FollowTheComponentsAfterAChange) {
    World world;
    GameObject& car = world.createObject("car");
    car.addComponent<Wheel>();
    car.addComponent<Engine>();
    ASSERT_STREQ(nameOf(car.getComponent<Part>()), "wheel");
    ASSERT_EQ(car.getComponent<Seat>(), nullptr);
    ASSERT_NE(car.getComponent<Engine>(), nullptr);

    GetParam().apply(world, car);
    EXPECT_STREQ(nameOf(car.getComponent<Part>()), GetParam().partAfter);
    EXPECT_EQ(car.getComponent<Seat>() != nullptr, GetParam().seatAfter);
    const Ref<GameObject> kept(car);
    world.frame(0);  // the destruction queue is emptied
    if (GameObject* still = kept.get()) {
        EXPECT_STREQ(nameOf(still->getComponent<Part>()), GetParam().partAfter);
        EXPECT_EQ(still->getComponent<Seat>() != nullptr, GetParam().seatAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ComponentLookups,
    ::testing::Values(Change{"Nothing", [](World&, GameObject&) {}, "wheel", false},
                      Change{"SeatAdded", [](World&, GameObject& car) { car.addComponent<Seat>(); }, "wheel", true},
                      Change{"WheelDestroyed",
                             [](World& world, GameObject& car) { world.destroy(*car.getComponent<Wheel>()); }, "engine",
                             false},
                      Change{"ObjectDestroyed", [](World& world, GameObject& car) { world.destroy(car); }, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarn
