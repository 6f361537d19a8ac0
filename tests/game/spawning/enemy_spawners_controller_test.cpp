/*
 * Checks the timing of a controller that switches waiting spawners on one after another, a fixed
 * offset apart. SpawnerScene fills the controller while its object is inactive, then activates it,
 * and run() notes the game time at which each spawner is first seen active. The tests compare
 * those times with the offsets, and also stop time, switch the object off, empty the list or
 * remove a spawner to see how the sequence copes.
 */
#include "game/spawning/enemy_spawners_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quarn::game {
namespace {

constexpr double kFrame = 1.0 / 60;

// Three waiting spawners under a controller whose object activates at game time 0; each frame records
// when a spawner first shows up active.
struct SpawnerScene {
    World world;
    std::vector<GameObject*> spawners;
    std::vector<std::optional<double>> seenAt;
    EnemySpawnersController* controller = nullptr;
    double clock = 0;  // game seconds since the controller's object activated

    // The offset and the list must be set before the holder activates, since activation is what
    // sets the sequence going.
    explicit SpawnerScene(float timeOffset) {
        GameObject& holder = world.createObject("Spawners", nullptr, false);
        controller = &holder.addComponent<EnemySpawnersController>();
        controller->timeOffset = timeOffset;
        for (int i = 0; i < 3; ++i) {
            GameObject& spawner = world.createObject("Spawner " + std::to_string(i), nullptr, false);
            spawners.push_back(&spawner);
            controller->spawners.emplace_back(spawner);
        }
        // seenAt runs parallel to spawners by index, so whoever removes an entry from one must
        // remove it from the other.
        seenAt.resize(spawners.size());
        holder.setActive(true);
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            world.frame(kFrame);
            // Scaling by timeScale makes the clock stand still during a pause, while the loop
            // above still counts real frames.
            clock += kFrame * world.time().timeScale;
            for (std::size_t i = 0; i < spawners.size(); ++i)
                if (!seenAt[i] && spawners[i]->activeSelf()) seenAt[i] = clock;
        }
    }
    // The routine is looked up by its name as a string, so this spelling must match the one the
    // controller uses.
    bool sequenceRunning() const { return controller->isRoutineRunning("WaitBeforeInstanitiateEnemy"); }
};

TEST(EnemySpawnersController, ActivatesEachSpawnerAnOffsetApartAndEndsOneOffsetAfterTheLast) {
    SpawnerScene scene(2);
    // With an offset of 2 the spawners come at 0, 2 and 4 s and the last wait ends at 6 s, so 5.9
    // s falls just before the end and 6.1 s just after it.
    scene.run(5.9);
    const double expected[] = {0, 2, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(scene.seenAt[i]) << "spawner " << i;
        EXPECT_NEAR(*scene.seenAt[i], expected[i], 2 * kFrame) << "spawner " << i;
    }
    EXPECT_TRUE(scene.sequenceRunning()) << "the wait after the last spawner is still running";
    scene.run(0.2);
    EXPECT_FALSE(scene.sequenceRunning());
}

TEST(EnemySpawnersController, StandsStillWhileTheGameIsPaused) {
    SpawnerScene scene(2);
    scene.run(1);
    ASSERT_TRUE(scene.spawners[0]->activeSelf());
    scene.world.time().timeScale = 0;
    scene.run(10);
    EXPECT_FALSE(scene.spawners[1]->activeSelf()) << "no spawner comes while time stands still";
    scene.world.time().timeScale = 1;
    // One second before the pause plus 0.9 s after it makes 1.9 game seconds, still short of the
    // offset; the next 0.2 s crosses it.
    scene.run(0.9);
    EXPECT_FALSE(scene.spawners[1]->activeSelf());
    scene.run(0.2);
    EXPECT_TRUE(scene.spawners[1]->activeSelf()) << "two game seconds after the first";
    EXPECT_FALSE(scene.spawners[2]->activeSelf());
}

TEST(EnemySpawnersController, StopsWithItsObjectAndInitEnemiesRunsTheSequenceAgain) {
    SpawnerScene scene(2);
    scene.run(1);
    scene.controller->gameObject().setActive(false);
    // The second spawner was due one second into this stretch, so four seconds leave ample time
    // for a sequence that had survived to show itself.
    scene.run(4);
    EXPECT_FALSE(scene.spawners[1]->activeSelf()) << "the sequence died with its object";
    scene.controller->gameObject().setActive(true);
    // The spawners are put back to waiting so that the ones found active below were switched on by
    // the new run.
    for (GameObject* spawner : scene.spawners) spawner->setActive(false);
    scene.controller->InitEnemies();
    scene.run(0.1);
    EXPECT_TRUE(scene.spawners[0]->activeSelf());
    scene.run(2);
    EXPECT_TRUE(scene.spawners[1]->activeSelf());
}

TEST(EnemySpawnersController, AnEmptyListEndsAtOnceAndAMissingSpawnerIsSkipped) {
    World world;
    GameObject& holder = world.createObject("Spawners", nullptr, false);
    auto& controller = holder.addComponent<EnemySpawnersController>();
    controller.timeOffset = 2;
    holder.setActive(true);
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_FALSE(controller.isRoutineRunning("WaitBeforeInstanitiateEnemy"));

    SpawnerScene scene(1);
    // The controller keeps its entry for the destroyed object, while the scene's own lists drop
    // theirs, because run() dereferences each spawner pointer. After the erase, index 1 is what
    // used to be the third spawner.
    scene.world.destroy(*scene.spawners[1]);
    scene.spawners.erase(scene.spawners.begin() + 1);
    scene.seenAt.pop_back();
    // Two offsets of 1 s fit into 2.1 s, so the test passes whether or not the missing entry takes
    // up a wait.
    scene.run(2.1);
    EXPECT_TRUE(scene.spawners[1]->activeSelf()) << "the one after the missing spawner still comes";
}

}  // namespace
}  // namespace quarn::game
