/*
 * Builds a palm from its model and checks that its fruits hang as separate falling fruits: hitting
 * one drops it to the ground and leaves another where it was.
 */
#include "kits/shooter/world/fruit_bearer.h"

#include "engine/model/model_renderer.h"
#include "engine/scene/content_folder.h"
#include "kits/shooter/world/falling_fruit.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

namespace quarn::shooter {
namespace {

TEST(FruitBearer, APalmsFruitHangsUntilHitThenFalls) {
    testing::FightScene scene;
    scene.world.addService<ContentFolder>(ContentFolder{QUARN_SOURCE_DIR "/content"});
    scene.ground(40);
    GameObject& palm = scene.world.createObject("Palm", nullptr, false);
    palm.addComponent<ModelRenderer>().model = "palm";
    palm.addComponent<FruitBearer>();
    // The palm was created inactive, so the model's name and the fruit bearer are both set before
    // either starts. The fruit parts are looked up only after the scene has run.
    palm.setActive(true);
    scene.run(0.5);
    auto* model = palm.getComponent<ModelRenderer>();
    Transform* hit = model->part("fruit0");
    Transform* spared = model->part("fruit1");
    ASSERT_TRUE(hit && spared);
    auto* fruit = hit->gameObject().getComponent<FallingFruit>();
    ASSERT_NE(fruit, nullptr);
    ASSERT_NE(model->part("fruit2")->gameObject().getComponent<FallingFruit>(), nullptr);
    const float hanging = hit->position().y;
    EXPECT_GT(hanging, 4);
    fruit->ApplyDamage({.amount = 1});
    scene.run(2);
    EXPECT_LT(hit->position().y, 0.5f) << "on the ground";
    // Compared with the height of the fruit that was hit, which works because both hang equally
    // high.
    EXPECT_NEAR(spared->position().y, hanging, 1e-3f) << "the others stay up";
}

}  // namespace
}  // namespace quarn::shooter
