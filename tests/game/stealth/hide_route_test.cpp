/*
 * Walks a player along a route of two hides and checks the move control and the guard near the
 * route. The scene is the bridge's scene text with extra objects spliced in, which the fixture
 * loads before it looks up the route and the player's body. Tests press the control through
 * MoveToNextHide() and let time run until the walk ends.
 */
#include "game/stealth/hide_route.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/spawning/on_trigger_npc_activator.h"
#include "game/stealth/stay_with_player.h"
#include "tests/game/control/bridge_scene.h"

namespace quarn::game {
namespace {

// The bridge's scene with a route of two hides across the yard, the level's move control, and a
// proximity volume riding with the player past a guard's post.
std::string routeScene() {
    std::string text = testing::kBridgeScene;
    const std::string route = R"(,
  {"name": "Hide A", "transform": {"position": [0, 0, 7]}},
  {"name": "Hide B", "transform": {"position": [7, 0, 7]}},
  {"name": "Move", "active": false},
  {"name": "Route", "components": [{"type": "HideRoute", "fields": {"hides": ["Hide A", "Hide B"], "moveControl": "Move"}}]},
  {"name": "Proximity", "components": [
     {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [8, 4, 8]}},
     {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
     {"type": "OnTriggerNpcActivator"}, {"type": "StayWithPlayer"}]},
  {"name": "Post", "tag": "npcSpawn", "transform": {"position": [0, 1, 10]},
   "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.5, 0.5, 0.5]}}],
   "children": [{"name": "Guard", "active": false}]}
]})";
    // The route text opens with a comma to continue the object list and brings its own closing
    // brackets. It therefore replaces everything from the last newline and "]}" of the base scene.
    // If the base text stopped ending that way, rfind would return npos and replace would throw.
    text.replace(text.rfind("\n]}"), std::string::npos, route);
    return text;
}

class Route : public testing::BridgeScene {
protected:
    // The scene has to be loaded first, since both pointers refer to objects in it.
    void SetUp() override {
        load(routeScene());
        route = object("Route")->getComponent<HideRoute>();
        body = &bridge->fpsPlayer->gameObject();
    }
    // Presses the control once and gives the walk up to 8 seconds. The result tells whether the
    // walk ended in that time, so callers assert it before they check positions.
    bool walkToNextHide() {
        route->MoveToNextHide();
        return runUntil(8, [&] { return !route->walking(); });
    }
    float distanceTo(const char* hide) const {
        return glm::distance(body->transform().position(), object(hide)->transform().position());
    }

    HideRoute* route = nullptr;
    GameObject* body = nullptr;
};

TEST_F(Route, EachPressWalksThePlayerToTheNextHideAndTheControlGoesAwayAfterTheLast) {
    EXPECT_TRUE(object("Move")->activeSelf()) << "offered while a hide lies ahead";
    route->MoveToNextHide();
    EXPECT_TRUE(route->walking());
    EXPECT_FALSE(object("Move")->activeSelf()) << "withdrawn during the walk";
    route->MoveToNextHide();  // a second press on the way changes nothing
    run(1);
    // Height is left out of the comparison below: only x and z count, because the camera sits
    // above the body's origin.
    const glm::vec3 eye = object("PlayerRig/Main Camera")->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(eye.x, eye.z), glm::vec2(body->transform().position().x, body->transform().position().z)), 0.3f)
        << "the view goes along on the walk";
    ASSERT_TRUE(runUntil(8, [&] { return !route->walking(); }));
    EXPECT_EQ(route->reached, 1);
    // The extra 0.1 leaves room for the body to stop slightly outside the arrival distance.
    EXPECT_LE(distanceTo("Hide A"), QuarnManager::kArrivalDistance + 0.1f);
    EXPECT_TRUE(object("Move")->activeSelf());

    ASSERT_TRUE(walkToNextHide());
    EXPECT_EQ(route->reached, 2);
    EXPECT_LE(distanceTo("Hide B"), QuarnManager::kArrivalDistance + 0.1f);
    EXPECT_FALSE(object("Move")->activeSelf()) << "no hide left";
    // A press past the last hide must start no walk and leave the count at 2.
    route->MoveToNextHide();
    EXPECT_FALSE(route->walking());
    EXPECT_EQ(route->reached, 2);
}

TEST_F(Route, TheProximityVolumeRidesWithThePlayerAndWakesTheGuardOnlyWhileNear) {
    GameObject* guard = object("Post/Guard");
    // The volume is 8 wide and so reaches 4 from its centre. The post at z 10 is out of reach from
    // the start, 3 away along z at Hide A, and 7 away along x at Hide B.
    run(0.1);
    EXPECT_FALSE(guard->activeSelf()) << "the post is 10 m away";
    ASSERT_TRUE(walkToNextHide());
    // The extra time lets the volume catch up with the player and the trigger take effect.
    run(0.1);
    EXPECT_NEAR(glm::distance(object("Proximity")->transform().position(), body->transform().position()), 0, 0.05f);
    EXPECT_TRUE(guard->activeSelf()) << "3 m from the post at the first hide";
    ASSERT_TRUE(walkToNextHide());
    run(0.1);
    EXPECT_FALSE(guard->activeSelf()) << "left behind at the second hide";
}

}  // namespace
}  // namespace quarn::game
