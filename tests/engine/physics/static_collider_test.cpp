// Static objects are not polled by the physics step: when one moves anyway, its collider must still
// be found where it went.
#include "tests/engine/physics/physics_fixture.h"

#include <functional>

namespace quarn {
namespace {

class StaticColliders : public testing::PhysicsFixture {
protected:
    // Names the first solid object on the +x axis from the origin, or gives an empty string when
    // the ray meets nothing.
    std::string hitAlongX() {
        auto hit = physics.raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
        return hit ? hit->object->name : "";
    }
};

// Each case ends with the block at world (3, 0, 0), on the ray. Its group stands at z = 20, so a
// local position of (3, 0, -20) leads there, as does moving the group itself to x = 3.
TEST_F(StaticColliders, AStaticColliderMovedAnywayIsFoundWhereItWent) {
    struct Case {
        std::string how;
        std::function<void(GameObject& block, GameObject& group)> move;
    };
    const Case cases[] = {
        {"moved itself", [](GameObject& block, GameObject&) { block.transform().setLocalPosition({3, 0, -20}); }},
        {"carried by its group", [](GameObject&, GameObject& group) { group.transform().setPosition({3, 0, 0}); }},
        {"made movable, then moved",
         [](GameObject& block, GameObject&) {
             block.transform().setStatic(false);
             block.transform().setLocalPosition({3, 0, -20});
         }},
        {"moved once, then lost among many moves of another while no step ran",
         [&](GameObject& block, GameObject&) {
             // With time scale 0 the frame below runs no fixed step, so the block's move is still
             // pending while the lamp's moves pile up to three times what the log keeps.
             world.time().timeScale = 0;
             block.transform().setLocalPosition({3, 0, -20});
             GameObject& lamp = world.createObject("lamp");
             lamp.transform().setStatic(true);
             for (int i = 0; i < 3 * static_cast<int>(StaticMoveLog::kMostKept); ++i) {
                 // Alternates y between 0 and 1 so that successive moves really change the
                 // position.
                 lamp.transform().setLocalPosition({0, float(i % 2), 0});
                 (void)lamp.transform().position();  // read, as drawing would, so the next move is noted too
             }
             world.frame(1.0 / 60);
             world.time().timeScale = 1;
             world.destroy(lamp);
         }},
    };
    for (const Case& c : cases) {
        GameObject& group = world.createObject("group");
        group.transform().setPosition({0, 0, 20});
        group.transform().setStatic(true);
        GameObject& block = box("block", {0, 0, 20});
        block.transform().setParent(&group.transform());
        block.transform().setStatic(true);
        // Lets physics take in the block at its starting place first; the assertion then proves
        // that the ray was empty before the move.
        step();
        ASSERT_EQ(hitAlongX(), "") << c.how;
        c.move(block, group);
        step();
        EXPECT_EQ(hitAlongX(), "block") << c.how;
        // The block goes with its parent. The step afterwards clears it from physics, or the next
        // case would find the old block on the ray.
        world.destroy(group);
        step();
    }
}

}  // namespace
}  // namespace quarn
