/*
 * Loads a soldier and a dog from scene text and checks that the outfit and attack entries alone
 * yield complete characters: brain, layer, head, name and model, with the attack linked to the
 * brain. Two further seconds with a player in the scene show the guard's brain firing the attack
 * by itself.
 */
#include "engine/model/model_renderer.h"
#include "engine/scene/scene_loader.h"
#include "game/mission/npc_attack.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_manager.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// Characters placed in a scene file with their outfit and attack come alive armed and registered.
TEST(NpcScene, AnOutfitInASceneFileMakesAnArmedRegisteredCharacter) {
    testing::FightScene scene;
    scene.player({0, 0, 20});
    const std::string text = R"({"objects": [
      {"name": "Guard", "transform": {"position": [2, 0, 0]}, "components": [
        {"type": "NpcOutfit", "fields": {"enemyType": "Soldier", "model": "soldier_olive"}},
        {"type": "AudioSource", "fields": {"playOnAwake": false}},
        {"type": "NPCAttack", "fields": {"burstShots": 3, "randomShots": 2, "damage": 5, "firesnd": "shot_rifle"}}
      ]},
      {"name": "Hound", "transform": {"position": [-2, 0, 0]}, "components": [
        {"type": "NpcOutfit", "fields": {"enemyType": "Dog"}},
        {"type": "NPCAttack", "fields": {"enemyType": "Dog", "isMeleeAttack": true, "burstShots": 1}}
      ]}
    ]})";
    std::string error;
    // The loader's message is printed only if loading fails.
    ASSERT_TRUE(loadSceneText(scene.world, scene.world.activeScene(), "guards.json", text, &error)) << error;
    scene.run(0.1);
    struct Case {
        const char* name;
        shooter::EnemyType type;
        float eyeHeight;
    };
    // The eye height follows from the enemy type; the scene text does not give it.
    for (Case c : {Case{"Guard", shooter::EnemyType::Soldier, 1.7f}, Case{"Hound", shooter::EnemyType::Dog, 0.7f}}) {
        GameObject* o = scene.world.find(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        auto* brain = o->getComponent<shooter::NpcBrain>();
        auto* attack = o->getComponent<NPCAttack>();
        ASSERT_NE(brain, nullptr) << c.name;
        ASSERT_NE(attack, nullptr) << c.name;
        EXPECT_EQ(brain->enemyType, c.type) << c.name;
        EXPECT_EQ(brain->eyeHeight, c.eyeHeight) << c.name;
        EXPECT_EQ(attack->AIComponent.get(), brain) << c.name;
        EXPECT_EQ(o->layer, shooter::layers::Characters) << c.name;
        EXPECT_NE(o->transform().find("Head"), nullptr) << c.name;
        EXPECT_FALSE(brain->npcName.empty()) << c.name;
        EXPECT_NE(o->getComponent<ModelRenderer>()->definition(), nullptr) << c.name << " wears its model";
    }
    // Exactly two, so neither character was left out or registered twice.
    EXPECT_EQ(shooter::NpcManager::of(scene.world)->brains().size(), 2u);
    scene.run(2);
    // The time of the last shot starts below zero, so a positive value means that at least one was
    // fired.
    EXPECT_GT(scene.world.find("Guard")->getComponent<NPCAttack>()->shootStartTime, 0) << "its brain fires it";
    EXPECT_EQ(scene.problems, std::vector<std::string>{}) << "models, clips and settings all found";
}

}  // namespace
}  // namespace quarn::game
