/*
 * Fires a projectile at a player and checks the two ways it can hurt: a ray at its start and a
 * touch of its trigger later. Each case builds a fresh scene, looks at the damage after one frame
 * and again after a further second, and then checks whether the projectile still exists.
 */
#include "game/mission/enemy_bullet.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/fight_scene.h"


#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// The first case looks sideways while flying at the player and still hurts at once, so the ray
// follows the velocity; facing decides when it is at rest. At 20 m/s the 6 m take about 0.3 s, so
// the touch brings 7 up to 14 within the second.
TEST(EnemyBullet, HurtsThePlayerByItsRayAndAgainOnTouchThenIsGone) {
    struct Case {
        const char* what;
        glm::vec3 velocity;
        glm::vec3 facing;       // where it looks, for a projectile at rest
        std::size_t byRay;      // hurts at start
        std::size_t afterFlight;
    };
    const Case cases[] = {
        {"flying straight at the player", {0, 0, 20}, {1, 0, 0}, 1, 2},
        {"at rest, facing the player", {0, 0, 0}, {0, 0, 1}, 1, 1},
        {"flying away from the player", {0, 0, -20}, {0, 0, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        testing::FightScene scene;
        scene.ground();
        shooter::FPSPlayer& player = scene.player({0, 0, 6});
        GameObject& shell = scene.world.createObject("Bullet", nullptr, false);
        shell.transform().setPosition({0, 1, 0});
        shell.transform().lookAt(shell.transform().position() + c.facing);
        auto& trigger = shell.addComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.1f;
        auto& body = shell.addComponent<Rigidbody>();
        body.useGravity = false;
        body.setVelocity(c.velocity);
        auto& bullet = shell.addComponent<EnemyBullet>();
        bullet.SetDamageBullet(7);
        shell.setActive(true);
        // This reference reads as false once the object is destroyed, which lets the test ask
        // about a shell that may be gone.
        const Ref<GameObject> alive = &shell;
        scene.run(testing::FightScene::kFrame);
        EXPECT_EQ(testing::FightScene::hurt(player), 7.0f * c.byRay) << c.what;
        scene.run(1);
        EXPECT_EQ(testing::FightScene::hurt(player), 7.0f * c.afterFlight) << c.what;
        EXPECT_FALSE(player.lastHurtWasMelee) << c.what;
        EXPECT_EQ(static_cast<bool>(alive), c.afterFlight < 2) << c.what << ": gone once it touched the player";
    }
}

}  // namespace
}  // namespace quarn::game
