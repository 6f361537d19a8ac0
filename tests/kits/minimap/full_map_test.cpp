// The minimap opened as the full map: a tap on it (a finger down and up on it) or its key opens it in
// the middle of the screen and the same again closes it; a drag that leaves it, a tap elsewhere and a
// hidden display leave or bring it back closed; it shows where things stand on the painted ground,
// or the player's surroundings when there is none.
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "kits/minimap/map_grounds.h"
#include "kits/minimap/minimap.h"
#include "tests/engine/ui/ui_fixture.h"

namespace quarn::testing {
namespace {

using minimap::Minimap;

// The key test relies on this content file: Tab has to work the map through the bindings loaded
// from it, not through ones made in the test.
const std::string kBindings = std::string(QUARN_SOURCE_DIR) + "/content/input.json";
constexpr glm::vec2 kOnMinimap{100, 580};  // the panel's middle
constexpr glm::vec2 kScreenMiddle{640, 360};

class FullMapScene : public UiFixture {
protected:
    FullMapScene() : player(world.createObject("Player")) {
        EXPECT_TRUE(input.loadBindings(kBindings));
        // The panel covers (20, 500) to (180, 660), so kOnMinimap is its middle and kScreenMiddle
        // lies off it until the full map opens.
        GameObject& panel = element("Minimap", {20, 500}, {160, 160});
        map = &panel.addComponent<Minimap>();
        map->raycastTarget = true;
        map->target = &player.transform();
        element("Crosshair", {620, 340}, {40, 40});  // drawn after the minimap
        world.frame(kFrame);
    }
    // Each phase gets a frame of its own, so a tap reaches the map as a down in one frame and an
    // up in the next.
    void finger(TouchPhase phase, glm::vec2 at) {
        input.injectTouch(0, phase, at);
        world.frame(kFrame);
    }
    void tap(glm::vec2 at) {
        finger(TouchPhase::Began, at);
        finger(TouchPhase::Ended, at);
    }
    // The key is up again, with a frame run, before the caller checks anything; one press is
    // therefore expected to toggle the map exactly once.
    void press(const char* key) {
        input.injectKey(key, true);
        world.frame(kFrame);
        input.injectKey(key, false);
        world.frame(kFrame);
    }
    glm::vec2 size() const { return map->gameObject().getComponent<RectTransform>()->sizeDelta; }

    static constexpr double kFrame = 1.0 / 60;
    // Members are initialised in declaration order and before the constructor's body, so the input
    // service exists by the time the bindings are loaded and the minimap is added.
    Input& input = world.addService<Input>(world);
    GameObject& player;
    Minimap* map = nullptr;
};

TEST_F(FullMapScene, ATapOpensItInTheMiddleAndATapOnItClosesIt) {
    tap(kOnMinimap);
    ASSERT_TRUE(map->fullMapOpen());
    EXPECT_EQ(size(), map->fullMapSize);
    EXPECT_EQ(ui.raycast(kScreenMiddle), &map->gameObject()) << "it takes the middle of the screen";
    EXPECT_EQ(map->transform().siblingIndex(), 1) << "over the crosshair";
    // The closing tap has to land where the open map now lies. Opening changes the size, the
    // sibling order and what a raycast hits, so all three are checked again after closing.
    tap(kScreenMiddle);
    EXPECT_FALSE(map->fullMapOpen());
    EXPECT_EQ(size(), glm::vec2(160, 160)) << "back in its corner";
    EXPECT_EQ(map->transform().siblingIndex(), 0) << "and under the crosshair again";
    EXPECT_EQ(ui.raycast(kScreenMiddle), nullptr) << "the middle belongs to the fight again";
}

TEST_F(FullMapScene, OnlyATapThatStartsAndEndsOnItCounts) {
    const struct {
        const char* what;
        glm::vec2 down, up;
    } cases[] = {
        {"a drag off the minimap", kOnMinimap, kScreenMiddle},
        {"a drag onto the minimap", kScreenMiddle, kOnMinimap},
        {"a tap elsewhere", kScreenMiddle, kScreenMiddle},
    };
    // No case may open the map, so each one starts from the same closed state without any reset
    // between them.
    for (const auto& c : cases) {
        finger(TouchPhase::Began, c.down);
        finger(TouchPhase::Moved, c.up);
        finger(TouchPhase::Ended, c.up);
        EXPECT_FALSE(map->fullMapOpen()) << c.what;
    }
}

TEST_F(FullMapScene, TheMapKeyOpensAndClosesItAndHidingClosesIt) {
    press("Tab");
    EXPECT_TRUE(map->fullMapOpen());
    press("Tab");
    EXPECT_FALSE(map->fullMapOpen());
    press("M");
    EXPECT_FALSE(map->fullMapOpen()) << "M stays the menu's key";

    press("Tab");
    ASSERT_TRUE(map->fullMapOpen());
    // Hidden and shown again without a frame between, so the closing cannot be left to a per-frame
    // update.
    map->gameObject().setActive(false);
    map->gameObject().setActive(true);
    EXPECT_FALSE(map->fullMapOpen()) << "a display hidden and shown again comes back with the minimap";
    EXPECT_EQ(size(), glm::vec2(160, 160));
}

TEST_F(FullMapScene, ItFitsWhereThingsStandOrCentresOnThePlayer) {
    const UiRect rect{{0, 0}, {560, 560}};
    player.transform().setPosition({300, 0, -40});
    // Nothing is painted yet, so the view centres on the player: world x 300 and z -40 make the
    // map point (300, -40), which has to land on the panel's centre, (280, 280).
    minimap::MapView view = map->fullMapView(rect);
    EXPECT_LT(glm::distance(view.toPanel({300, -40}), rect.center()), 1e-3f) << "no ground: the player in the middle";

    GameObject& level = world.createObject("Level");
    for (glm::vec3 at : {glm::vec3(-100, 1, 0), glm::vec3(100, 1, 50)}) {
        GameObject& hut = world.createObject("Hut", &level.transform());
        hut.transform().setPosition(at);
        hut.addComponent<MeshRenderer>().mesh = "Box";
    }
    minimap::MapGrounds::of(world).paint(level);
    // The view is a value worked out at the call, so it is asked for again once the ground has
    // been painted. The player still stands at x = 300, well east of both huts.
    view = map->fullMapView(rect);
    const float edge = map->fullMapPadding;
    for (glm::vec2 hut : {glm::vec2(-100, 0), glm::vec2(100, 50)}) {
        const glm::vec2 p = view.toPanel(hut);
        EXPECT_TRUE(p.x > edge && p.y > edge && p.x < 560 - edge && p.y < 560 - edge)
            << "a hut at " << hut.x << ", " << hut.y << " lands at " << p.x << ", " << p.y;
    }
    EXPECT_GT(view.toPanel({100, 0}).x, view.toPanel({-100, 0}).x) << "east to the right";
    EXPECT_GT(view.toPanel({0, 50}).y, view.toPanel({0, 0}).y) << "north up";
}

}  // namespace
}  // namespace quarn::testing
