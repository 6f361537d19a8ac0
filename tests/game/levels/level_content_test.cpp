// Every campaign level placed in the gameplay scene, checked as it is built from its prefab: it waits
// inactive, what it asks of the player can be done there, and its start and enemies stand on the
// navigation mesh its own geometry makes.
#include "app/game_services.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/level_controller.h"
#include "game/mission/levels_manager.h"
#include "game/mission/objective_trigger.h"
#include "game/scenery/spline_walker_base.h"
#include "game/state/game_world.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_outfit.h"
#include "tests/support/temp_folder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace quarn::game {
namespace {

constexpr float kOnMesh = 1.0f;  // metres a point may lie from the mesh

// The numbers of the level files in the content folder, in order.
std::vector<int> levelFilesInContent() {
    std::vector<int> numbers;
    const std::regex levelFile(R"(level_(\d\d)\.json)");
    std::smatch match;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUARN_SOURCE_DIR) + "/content/prefabs/levels")) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, levelFile)) numbers.push_back(std::stoi(match[1]));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The points of a level that must be reachable on foot: every enemy and every enemy spawn point.
std::vector<Transform*> enemyPoints(GameObject& root) {
    std::vector<Transform*> points;
    for (auto* outfit : root.getComponentsInChildren<shooter::NpcOutfit>(true))
        points.push_back(&outfit->gameObject().transform());
    std::function<void(Transform&)> visit = [&](Transform& t) {
        if (t.gameObject().tag == shooter::tags::NpcSpawn) points.push_back(&t);
        for (Transform* child : t.children()) visit(*child);
    };
    visit(root.transform());
    return points;
}

// What a level's kills can come from: its soldiers and dogs, and on a level flown from a launcher
// the solid things walked along its paths, which the gun downs.
int killable(GameObject& root) {
    int count = static_cast<int>(root.getComponentsInChildren<shooter::NpcOutfit>(true).size());
    if (!root.getComponent<LauncherCrosshair>()) return count;
    for (SplineWalkerBase* walker : root.getComponentsInChildren<SplineWalkerBase>(true))
        if (walker->gameObject().getComponent<Collider>()) ++count;
    return count;
}

std::string where(const Transform& t) {
    const glm::vec3 p = t.position();
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

class LevelContent : public ::testing::Test {
protected:
    LevelContent() {
        EXPECT_TRUE(app::addGameServices(world, data.path(), std::string(QUARN_SOURCE_DIR) + "/content", nullptr));
        EXPECT_TRUE(world.service<SceneManager>()->loadScene(kGameplaySceneIndex));
    }
    static constexpr int kGameplaySceneIndex = 2;
    quarn::testing::TempFolder data;
    World world{5};
    CurrentWorldScope scope{world};
};

// Level N is entry N - 1 of the manager's list; numbers without a file yet are empty entries.
TEST_F(LevelContent, EveryLevelFileIsPlacedAtItsNumberAndWaitsInactive) {
    auto* manager = world.findObjectOfType<LevelsManager>(true);
    ASSERT_NE(manager, nullptr);
    const std::vector<int> files = levelFilesInContent();
    ASSERT_FALSE(files.empty());
    ASSERT_EQ(manager->levelCount(), files.back());
    for (int n = 1; n <= manager->levelCount(); ++n) {
        SCOPED_TRACE(n);
        GameObject* root = manager->levels[n - 1].get();
        const bool hasFile = std::find(files.begin(), files.end(), n) != files.end();
        ASSERT_EQ(root != nullptr, hasFile);
        if (!root) continue;
        EXPECT_EQ(root->name, fmt::format("Level {:02d}", n));
        EXPECT_FALSE(root->activeSelf()) << root->name << " is inactive until its briefing closes";
        EXPECT_NE(root->getComponent<LevelController>(), nullptr) << root->name;
    }
}

TEST_F(LevelContent, EveryLevelCanBeWonAndItsStartAndEnemiesStandOnItsNavigationMesh) {
    auto* manager = world.findObjectOfType<LevelsManager>(true);
    ASSERT_NE(manager, nullptr);
    NavMesh& nav = *world.service<NavMesh>();
    for (const Ref<GameObject>& levelRef : manager->levels) {
        if (!levelRef) continue;  // a number without its level file yet
        GameObject& root = *levelRef.get();
        SCOPED_TRACE(root.name);
        auto& level = *root.getComponent<LevelController>();
        EXPECT_GE(level.totalEnemiesCount, 1);
        EXPECT_LE(level.totalEnemiesCount, killable(root)) << "kills needed <= enemies there";
        EXPECT_LE(level.totalObjectives, static_cast<int>(root.getComponentsInChildren<ObjectiveTrigger>(true).size()));
        EXPECT_EQ(level.missionDetails.empty(), false) << "the briefing says what to do";
        ASSERT_NE(level.playerStartingPosition.get(), nullptr);
        EXPECT_TRUE(level.playerStartingPosition->isChildOf(root.transform())) << "the start belongs to the level";

        for (const Ref<GameObject>& other : manager->levels)
            if (other) other->setActive(false);
        root.setActive(true);
        ASSERT_TRUE(nav.build());
        const auto onMesh = [&](Transform& t) {
            return nav.samplePosition(t.position(), kOnMesh).has_value();
        };
        EXPECT_TRUE(onMesh(*level.playerStartingPosition)) << "start at " << where(*level.playerStartingPosition);
        for (Transform* point : enemyPoints(root))
            EXPECT_TRUE(onMesh(*point)) << point->gameObject().name << " at " << where(*point);
        root.setActive(false);
    }
}

}  // namespace
}  // namespace quarn::game
