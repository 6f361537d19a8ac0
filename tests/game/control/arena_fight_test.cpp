/*
 * Plays the arena scene from the build list through injected mouse and keyboard input and checks
 * the results: ammunition, death reports and where the player ends up. The fixture builds one
 * world with its services; a test then loads the scene, lets it run for a moment and looks up
 * objects in it by name. Time moves on through world.frame, so each injected input is followed by
 * a run that lets the game act on it. Deaths come in through an event subscription, which gathers
 * them in a list for the test to examine afterwards.
 */
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/player/smooth_look.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quarn::game {
namespace {

using namespace shooter;

constexpr double kFrame = 1.0 / 60;

class ArenaFight : public ::testing::Test {
protected:
    // The members are built in the order they are declared, so the folder, the world and the input
    // service already exist when this body uses them.
    ArenaFight() {
        world.addService<PreferenceStore>(folder.path(), world.log());
        input.loadBindings(std::string(QUARN_SOURCE_DIR) + "/content/input.json");
        world.addService<PhysicsWorld>(world);
        scenes = &world.addService<SceneManager>(world, std::string(QUARN_SOURCE_DIR) + "/content/scenes/build_list.json");
        // The report is copied into the list, so it can still be examined after the frame that
        // raised it.
        ShooterEvents::of(world).deaths.subscribe([this](const DeathReport& d) { deaths.push_back(d); });
    }
    void run(double seconds) {
        // Adding up sixtieths leaves a rounding error, and the small margin keeps it from causing
        // an extra frame: run(0.5) gives 30 frames and run(kFrame * 2) gives 2.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
    }
    // Turns the player's view onto a point as a player would with the mouse, then lets it settle.
    void aimAt(glm::vec3 point) {
        GameObject* player = world.find("Player");
        auto* look = player->getComponent<SmoothLook>();
        look->faceTowards(point);
        const glm::vec3 to = point - player->getComponent<FPSMovement>()->eyePosition();
        // The pitch is the angle above the level: the height over the eye against the level
        // distance. A point one unit up and one unit away gives 45 degrees, and a point below the
        // eye gives a negative pitch.
        look->setPitch(glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z))));
        run(0.5);
    }

    quarn::testing::TempFolder folder;
    World world{3};
    CurrentWorldScope scope{world};
    Input& input = world.addService<Input>(world);
    SceneManager* scenes = nullptr;
    std::vector<DeathReport> deaths;
};

// The arena's own soldiers, with the kit's receivers: a round to the head of a soldier it can kill.
TEST_F(ArenaFight, AHeadShotWithTheMouseKillsWithTheEquippedRifle) {
    // The loadout is written before the load, so it is in place when the arena sets up its
    // weapons.
    GameConfiguration::SetStringGameKeyValue(GameKey::primaryWeapon, "M4");
    GameConfiguration::SetStringGameKeyValue(GameKey::secondryWeapon, "M1911");
    ASSERT_TRUE(scenes->loadScene(3));  // the arena
    run(0.5);

    GameObject* soldier = world.find("Soldier B1");
    ASSERT_NE(soldier, nullptr);
    Transform* head = soldier->transform().find("Head");
    ASSERT_NE(head, nullptr) << "the soldier's outfit gives it a head";

    auto* rig = world.findObjectOfType<WeaponInventory>();
    ASSERT_NE(rig, nullptr);
    Weapon* rifle = rig->weapon(GunType::Current);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->weaponName, WeaponName::M4);
    // The arena writes the weapons' stats from the store's records as the start-up does.
    EXPECT_GT(rifle->damage, 0);
    EXPECT_FLOAT_EQ(rifle->damage, GameConfiguration::GetIntegerGameKeyValue("M4damage")) << "the stored stats reached the weapon";
    // With hit points equal to one round's damage a single hit is enough, whatever number the
    // store holds.
    soldier->getComponent<shooter::CharacterDamage>()->hitPoints = rifle->damage;  // one round to the head

    aimAt(head->position());
    input.injectMouseButton(1, true);  // aim down the sights: the spread narrows
    run(0.2);
    input.injectMouseButton(0, true);  // one tap of the trigger
    run(kFrame * 2);
    input.injectMouseButton(0, false);
    input.injectMouseButton(1, false);
    run(0.3);

    // One round gone from a magazine of 30 leaves 29, so a tap that fired twice would fail here.
    EXPECT_EQ(rifle->ammo, 29) << "one round fired";
    // This check is fatal because the lines below index into the list.
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(deaths[0].killedByPlayer);
    EXPECT_TRUE(deaths[0].headShot);
    EXPECT_EQ(deaths[0].weapon, WeaponName::M4);
    // The victim is the soldier's own root transform, not the head that was hit.
    EXPECT_EQ(deaths[0].victim, &soldier->transform());
}

TEST_F(ArenaFight, ThePlayerWalksTheArenaOnTheKeysAndStaysOnTheGround) {
    ASSERT_TRUE(scenes->loadScene(3));  // the arena
    run(0.5);
    GameObject* player = world.find("Player");
    const glm::vec3 start = player->transform().position();
    input.injectKey("W", true);
    input.injectKey("Left Shift", true);
    run(1.0);
    auto* legs = player->getComponent<FPSMovement>();
    // Read while both keys are still down, since the sprint is a state of the run in progress.
    EXPECT_TRUE(legs->sprintActive);
    EXPECT_TRUE(legs->grounded());
    input.injectKey("W", false);
    input.injectKey("Left Shift", false);
    run(0.5);
    const glm::vec3 end = player->transform().position();
    // Walking forward raises z here. The other two checks keep the path straight and the feet at
    // ground height, each within 0.05.
    EXPECT_GT(end.z - start.z, 5.0f);
    EXPECT_NEAR(end.y, 0, 0.05f);
    EXPECT_NEAR(end.x, start.x, 0.05f);
}

}  // namespace
}  // namespace quarn::game
