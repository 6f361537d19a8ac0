/*
 * Checks which of two waiting enemy groups an activator picks from a stored preference, and that
 * the player walking into its trigger volume switches that group on again. ActivatorScene stores
 * the key, builds both groups inactive and only then activates the volume. The trigger test moves
 * tagged kinematic bodies in and out of the volume and steps the world, so that physics can report
 * the contact before the groups are looked at.
 */
#include "game/spawning/enemy_activator.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/preference_store.h"
#include "game/state/game_keys.h"
#include "game/state/game_world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace quarn::game {
namespace {

constexpr double kFrame = 1.0 / 60;

// An activator with its volume at the origin and its two groups waiting, created with the stored
// "stakey" given (or none).
struct ActivatorScene {
    // Members are built in this order and torn down in reverse: the folder has to exist before the
    // store uses its path and has to outlast it, and the world must come before the references to
    // its services.
    quarn::testing::TempFolder folder;
    World world;
    CurrentWorldScope scope{world};
    PreferenceStore& store = world.addService<PreferenceStore>(folder.path(), world.log());
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    EnemyActivator* activator = nullptr;

    explicit ActivatorScene(std::optional<int> stakey) {
        // The key has to be stored before the volume activates below, because the group is
        // expected to be chosen by the time the constructor ends.
        if (stakey) store.setInt(kEnemySkinKey, *stakey);
        first = &world.createObject("Russian soldiers", nullptr, false);
        second = &world.createObject("German soldiers", nullptr, false);
        GameObject& volume = world.createObject("Activator", nullptr, false);
        auto& box = volume.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 4, 4};
        activator = &volume.addComponent<EnemyActivator>();
        activator->RussianSoldier = first;
        activator->GermanSoldier = second;
        // Activating last means that the component wakes with its box and both groups already in
        // place.
        volume.setActive(true);
    }
    GameObject& body(const char* tag, glm::vec3 at) {
        GameObject& b = world.createObject(tag, nullptr, false);
        b.tag = tag;
        b.transform().setPosition(at);
        b.addComponent<CapsuleCollider>();
        auto& rb = b.addComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        b.setActive(true);
        return b;
    }
    void run(double seconds) {
        // The small margin absorbs rounding in the summed frame times, so 0.1 s gives six frames
        // and not a seventh.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
    }
};

TEST(EnemyActivator, TheStoredKeyChoosesTheGroupAtCreation) {
    struct Case {
        std::optional<int> stakey;
        bool secondGroup;
    };
    // Only the value 1 selects the second group; a missing key, 0 and 2 all fall back to the
    // first.
    const Case cases[] = {{std::nullopt, false}, {0, false}, {2, false}, {1, true}};
    for (const Case& c : cases) {
        ActivatorScene scene(c.stakey);
        const std::string label = c.stakey ? std::to_string(*c.stakey) : "missing";
        GameObject* chosen = c.secondGroup ? scene.second : scene.first;
        GameObject* other = c.secondGroup ? scene.first : scene.second;
        EXPECT_EQ(scene.activator->STA.get(), chosen) << "stakey " << label;
        EXPECT_TRUE(chosen->activeSelf()) << "stakey " << label;
        EXPECT_FALSE(other->activeSelf()) << "stakey " << label << ": the other group keeps its state";
    }
}

TEST(EnemyActivator, ThePlayerEnteringBringsTheChosenGroupBackOthersDoNot) {
    ActivatorScene scene(std::nullopt);
    scene.run(kFrame);
    // The group was switched on at creation, so it is put back to sleep here; if it is active
    // later, the trigger did it.
    scene.first->setActive(false);
    // Both bodies start at z = -10, well outside the volume, which reaches only 2 m from the
    // origin, so each one really enters when it is moved.
    GameObject& crate = scene.body("Untagged", {0, 0, -10});
    GameObject& player = scene.body("Player", {0, 0, -10});
    crate.transform().setPosition({0, 0, 0});
    scene.run(0.1);
    EXPECT_FALSE(scene.first->activeSelf()) << "only the player wakes the group";
    player.transform().setPosition({0, 0, 0});
    scene.run(0.1);
    EXPECT_TRUE(scene.first->activeSelf());
    EXPECT_FALSE(scene.second->activeSelf());
    player.transform().setPosition({0, 0, -10});
    scene.run(0.1);
    EXPECT_TRUE(scene.first->activeSelf()) << "leaving does nothing";
}

}  // namespace
}  // namespace quarn::game
