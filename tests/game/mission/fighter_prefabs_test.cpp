/*
 * Loads fighters and a tank from their prefab files into a fight scene and checks what loading
 * made of them. The fixture's constructor supplies the content folder, ground and player, loads a
 * scene written as JSON text and runs a few frames, so a test starts with everything awake. One
 * test compares components and numbers with a table and then looks at the tank; the other fires a
 * single shot and looks for its tracer and flash.
 */
#include "engine/model/model_definition.h"
#include "engine/model/model_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "game/mission/npc_attack.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_effects.h"
#include "kits/shooter/world/explosive_object.h"
#include "kits/shooter/world/tank_turret.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// The fighters a level places, each from its prefab file (variants from the prefab they extend),
// come alive armed, with one brain and one record, and the riflemen show their shots.
class FighterPrefabs : public ::testing::Test {
protected:
    FighterPrefabs() {
        // The prefab paths in the text below are relative to this folder, so the service has to
        // exist before the scene is loaded.
        scene.world.addService<ContentFolder>(ContentFolder{std::string(QUARN_SOURCE_DIR) + "/content"});
        scene.ground();
        scene.player({0, 0, 12});
        const std::string text = R"({"objects": [
          {"prefab": "prefabs/fighters/soldier.json", "transform": {"position": [-4, 0, 0]}},
          {"prefab": "prefabs/fighters/sniper.json", "transform": {"position": [-2, 0, 0]}},
          {"prefab": "prefabs/fighters/opponent.json", "transform": {"position": [0, 0, 0]}},
          {"prefab": "prefabs/fighters/dog.json", "transform": {"position": [2, 0, 0]}},
          {"prefab": "prefabs/fighters/tank.json", "transform": {"position": [12, 0, 0]}}
        ]})";
        std::string error;
        // An expectation and not an assertion, because a fatal assertion returns from its function
        // and cannot be used in a constructor. A failed load therefore shows up here and again in
        // the tests.
        EXPECT_TRUE(loadSceneText(scene.world, scene.world.activeScene(), "fighters.json", text, &error)) << error;
        // Gives the loaded objects frames in which to wake and find their parts before a test
        // inspects them.
        scene.run(0.1);
    }
    testing::FightScene scene;
};

TEST_F(FighterPrefabs, EachFighterComesAliveFromItsFile) {
    struct Case {
        const char* name;
        shooter::EnemyType type;
        const char* weaponModel;  // carried in the hand; empty: none
        shooter::WeaponName fires;  // what a kill line says it killed with
        int burstShots;
        float inaccuracy;
        bool fightsBots;
    };
    const Case cases[] = {
        {"Soldier", shooter::EnemyType::Soldier, "weapon_ak47", shooter::WeaponName::AK47, 3, 1.0f, false},
        {"Sniper", shooter::EnemyType::Soldier, "weapon_sniper", shooter::WeaponName::Sniper, 1, 0.3f, false},
        {"Opponent", shooter::EnemyType::Soldier, "weapon_m4", shooter::WeaponName::M4, 3, 1.0f, true},
        {"Dog", shooter::EnemyType::Dog, "", shooter::WeaponName::Unarmed, 1, 0.5f, false},
    };
    for (const Case& c : cases) {
        GameObject* o = scene.world.find(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        // More than one brain would mean that the prefab's own and one added for the kind of
        // fighter both stayed. The assertion also guards the brain pointer used below.
        ASSERT_EQ(o->getComponents<shooter::NpcBrain>().size(), 1u) << c.name << ": one brain, the prefab's or the kind's";
        auto* brain = o->getComponent<shooter::NpcBrain>();
        auto* attack = o->getComponent<NPCAttack>();
        ASSERT_NE(attack, nullptr) << c.name;
        EXPECT_EQ(brain->enemyType, c.type) << c.name;
        EXPECT_EQ(brain->fightsBots, c.fightsBots) << c.name;
        EXPECT_FLOAT_EQ(brain->eyeHeight, c.type == shooter::EnemyType::Dog ? 0.7f : 1.7f) << c.name;
        EXPECT_EQ(attack->burstShots, c.burstShots) << c.name;
        EXPECT_FLOAT_EQ(attack->inaccuracy, c.inaccuracy) << c.name;
        // Compares addresses: the attack must use the record on this very object and not one of
        // its own making.
        EXPECT_EQ(attack->command.get(), o->getComponent<shooter::FighterCommand>()) << c.name << ": the prefab's record";
        ASSERT_NE(attack->weapon.get(), nullptr) << c.name;
        // Compares two truth values, so it checks both directions: the dog's weapon is melee, and
        // no other fighter's is.
        EXPECT_EQ(attack->weapon->weaponClass == shooter::WeaponClass::Melee, c.type == shooter::EnemyType::Dog) << c.name;
        EXPECT_EQ(attack->weapon->weaponName, c.fires) << c.name;
        const auto& worn = o->getComponent<ModelRenderer>()->attachments;
        // Fighters without attachments give an empty name, which is what the dog's row expects;
        // otherwise the first attachment counts as the weapon.
        const std::string carried = worn.empty() ? "" : worn.front().model;
        EXPECT_EQ(carried, c.weaponModel) << c.name;
        // The flash must be present exactly when a model is carried, so the dog has none.
        EXPECT_EQ(attack->muzzleFlash.get() != nullptr, carried.size() > 0) << c.name << ": a flash at the carried muzzle";
    }
    GameObject* tank = scene.world.find("Tank");
    ASSERT_NE(tank, nullptr);
    EXPECT_NE(tank->getComponent<shooter::TankTurret>(), nullptr);
    EXPECT_EQ(tank->getComponent<shooter::ExplosiveObject>()->toughness, 6) << "six times a barrel";
    const auto boxes = tank->getComponents<BoxCollider>();
    const auto& listed = tank->getComponent<ModelRenderer>()->definition()->colliders;
    ASSERT_EQ(boxes.size(), 2u) << "the hull and the turret, the boxes the tank's model file lists";
    // Boxes and list entries are paired by index, so the colliders must be created in the order in
    // which the model file lists them.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->size, listed[i].size);
        EXPECT_EQ(boxes[i]->center, listed[i].center);
        EXPECT_TRUE(boxes[i]->enabled());
    }
    // The tank stands at x 12, z 0. The ray starts ten units before it at height 1 and runs 20
    // units along z, so it passes right through the tank's place.
    EXPECT_TRUE(scene.physics->raycast({12, 1, -10}, {0, 0, 1}, 20).has_value()) << "a shot meets the hull";
    // Problems collected during loading and the frames after it would appear here, so a misspelled
    // model, clip or field fails the test even if the checks above pass.
    EXPECT_EQ(scene.problems, std::vector<std::string>{}) << "models, clips and fields all found";
}

TEST_F(FighterPrefabs, APlacedSoldierShowsItsTracerAndFlashAtItsRifle) {
    GameObject* soldier = scene.world.find("Soldier");
    auto* attack = soldier->getComponent<NPCAttack>();
    auto* effects = scene.world.find("Main Camera/Weapons")->getComponent<shooter::WeaponEffects>();
    // The target and its last seen position, the spot where the player was placed, are set by hand
    // so that the shot does not depend on the brain having noticed the player.
    attack->AIComponent->target = &scene.world.find("Player")->transform();
    attack->AIComponent->lastVisibleTargetPosition = {0, 0, 12};
    // Compared with the count before the shot, so tracers shown earlier do not matter.
    const int before = effects->tracersShown();
    attack->Fire();
    EXPECT_EQ(effects->tracersShown(), before + 1);
    scene.run(testing::FightScene::kFrame);
    EXPECT_TRUE(attack->muzzleFlash->enabled()) << "the flash shows after the frame of the shot";
    // Being below the soldier in the hierarchy, the flash moves and turns with him.
    EXPECT_TRUE(attack->muzzleFlashTransform->isChildOf(soldier->transform()));
}

}  // namespace
}  // namespace quarn::game
