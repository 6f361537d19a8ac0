// The houses a level lets its fighters walk into: the navigation mesh runs from in front of each
// doorway to the middle of the room behind it, so soldiers sent inside get there.
#include "engine/model/model_renderer.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "tests/game/levels/campaign_level_scene.h"

#include <gtest/gtest.h>

namespace quarn::game::testing {
namespace {

// Houses built open (walls as separate colliders), as opposed to closed blocks drawn as houses.
bool walkableHouse(GameObject& object) {
    auto* model = object.getComponent<ModelRenderer>();
    return model && model->socket("door") && object.getComponents<BoxCollider>().size() > 1;
}

TEST(HouseDoorways, ThePathFromEachDoorwayReachesTheRoomBehindIt) {
    for (int number : {2, 3, 4}) {
        CampaignLevelScene scene(number);
        NavMesh* nav = scene.world.service<NavMesh>();
        ASSERT_TRUE(nav && nav->isBuilt()) << "level " << number;
        int houses = 0;
        for (ModelRenderer* model : scene.world.findObjectsOfType<ModelRenderer>()) {
            GameObject& house = model->gameObject();
            if (!walkableHouse(house) || !house.transform().isChildOf(scene.root().transform())) continue;
            ++houses;
            const glm::vec3 door = model->socket("door")->position();
            const glm::vec3 room = house.transform().position();
            const auto path = nav->findPath(door, room);
            ASSERT_FALSE(path.empty()) << house.name << " of level " << number;
            EXPECT_LT(glm::distance(glm::vec2(path.back().x, path.back().z), glm::vec2(room.x, room.z)), 0.5f)
                << house.name << " of level " << number << ": the way in stops outside";
        }
        EXPECT_GT(houses, 0) << "level " << number;
    }
}

}  // namespace
}  // namespace quarn::game::testing
