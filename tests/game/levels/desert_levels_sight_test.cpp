// Enemies that a spawner brings must not come into being in view. For each level, from the places the
// player may stand when its spawner runs, a line to each waiting soldier's head meets a building or a
// wall first: level 2's groups come on a timer (the start, the square and every place the guards and
// dogs walk), level 3's squad once the hostage is free (the hostage's room), level 4's relief once a
// charge is set (both charge sites).
#include "engine/physics/physics_world.h"
#include "game/spawning/enemy_spawners_controller.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_outfit.h"
#include "tests/game/levels/campaign_level_scene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace quarn::game {
namespace {

constexpr float kEyeHeight = 1.6f;

std::string where(glm::vec3 p) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z); }

struct SightCase {
    int level;
    const char* spawners;               // the spawner controller's object under the level's root
    std::vector<const char*> vantages;  // objects under the root; a trailing "/*" takes their children
    const char* loosedAtStart = "";     // a group let out at the start, far from the player
};

std::vector<glm::vec3> placesOf(Transform& root, const SightCase& c, Transform& start) {
    std::vector<glm::vec3> places{start.position()};
    for (std::string path : c.vantages) {
        const bool children = path.ends_with("/*");
        if (children) path.resize(path.size() - 2);
        Transform* t = root.find(path);
        if (!t) throw std::runtime_error("no " + path);
        if (!children) places.push_back(t->position());
        else
            for (Transform* child : t->children()) places.push_back(child->position());
    }
    return places;
}

TEST(DesertLevels, SpawnedEnemiesWaitOutOfSightOfWhereThePlayerIsWhenTheyCome) {
    const SightCase cases[] = {
        {2, "Arrivals", {"Routes/*"}, "Dog Pack"},
        {3, "Counterattack", {"Hostage Rescue", "Routes/Pump Inside"}},
        {4, "Relief", {"Mast Charge Site", "Generator Charge Site"}},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        testing::CampaignLevelScene scene(c.level);
        Transform& root = scene.root().transform();
        const std::vector<glm::vec3> places = placesOf(root, c, *scene.level->playerStartingPosition);
        Transform* holder = root.find(c.spawners);
        ASSERT_NE(holder, nullptr);
        auto* spawners = holder->gameObject().getComponent<EnemySpawnersController>();
        ASSERT_NE(spawners, nullptr);
        PhysicsWorld& physics = *scene.world.service<PhysicsWorld>();
        int checked = 0;
        for (const Ref<GameObject>& group : spawners->spawners) {
            if (group->name == c.loosedAtStart) continue;
            for (auto* enemy : group->getComponentsInChildren<shooter::NpcOutfit>(true)) {
                const glm::vec3 head = enemy->transform().position() + glm::vec3(0, kEyeHeight, 0);
                for (glm::vec3 place : places) {
                    const glm::vec3 eye = place + glm::vec3(0, kEyeHeight, 0);
                    const glm::vec3 line = head - eye;
                    const auto hit = physics.raycast(eye, glm::normalize(line), glm::length(line),
                                                     layerBit(shooter::layers::World));
                    EXPECT_TRUE(hit.has_value()) << group->name << "/" << enemy->gameObject().name << " is in view from "
                                                 << where(place);
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
}  // namespace quarn::game
