// The full map opened from the minimap: a tap on the minimap or its key opens it, a tap on it or the
// key again closes it, and it shows the painted ground's built-up part (or the player's surroundings
// when there is none).
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "kits/minimap/full_map.h"
#include "kits/minimap/map_ground.h"
#include "kits/minimap/minimap.h"
#include "tests/engine/ui/ui_fixture.h"

namespace quarn::testing {
namespace {

using minimap::FullMap;
using minimap::Minimap;

const std::string kBindings = std::string(QUARN_SOURCE_DIR) + "/content/input.json";

class FullMapScene : public UiFixture {
protected:
    FullMapScene() : player(world.createObject("Player")) {
        EXPECT_TRUE(input.loadBindings(kBindings));
        GameObject& small = element("Minimap", {20, 500}, {160, 160});
        minimap = &small.addComponent<Minimap>();
        minimap->raycastTarget = true;
        small.addComponent<Button>().onClick.addListener([this] { minimap->ToggleFullMap(); });
        GameObject& big = element("FullMap", {360, 80}, {560, 560});
        full = &big.addComponent<FullMap>();
        full->raycastTarget = true;
        full->target = minimap->target = &player.transform();
        big.addComponent<Button>().onClick.addListener([this] { full->Close(); });
        big.setActive(false);
        minimap->fullMap = &big;
    }
    bool open() const { return full->gameObject().activeSelf(); }
    void press(const char* key) {
        input.injectKey(key, true);
        world.frame(1.0 / 60);
        input.injectKey(key, false);
        world.frame(1.0 / 60);
    }

    Input& input = world.addService<Input>(world);
    GameObject& player;
    Minimap* minimap = nullptr;
    FullMap* full = nullptr;
};

TEST_F(FullMapScene, ATapOnTheMinimapOpensItAndATapOnTheMapClosesIt) {
    world.frame(1.0 / 60);
    tap({100, 580});
    EXPECT_TRUE(open());
    world.frame(1.0 / 60);
    tap({640, 360});
    EXPECT_FALSE(open());
    tap({640, 360});
    EXPECT_FALSE(open()) << "a closed map takes no taps: they go to the fight";
}

TEST_F(FullMapScene, TheMapKeyOpensAndClosesIt) {
    world.frame(1.0 / 60);
    press("Tab");
    EXPECT_TRUE(open());
    press("Tab");
    EXPECT_FALSE(open());
    press("M");
    EXPECT_FALSE(open()) << "M stays the menu's key";
}

TEST_F(FullMapScene, ItFitsWhereThingsStandOrCentresOnThePlayer) {
    const UiRect rect{{0, 0}, {560, 560}};
    player.transform().setPosition({300, 0, -40});
    minimap::MapView view = full->viewFor(rect);
    EXPECT_LT(glm::distance(view.toPanel({300, -40}), rect.center()), 1e-3f) << "no ground: the player in the middle";

    GameObject& level = world.createObject("Level");
    for (glm::vec3 at : {glm::vec3(-100, 1, 0), glm::vec3(100, 1, 50)}) {
        GameObject& hut = world.createObject("Hut", &level.transform());
        hut.transform().setPosition(at);
        hut.addComponent<MeshRenderer>().mesh = "Box";
    }
    level.addComponent<minimap::MapGround>();
    world.frame(1.0 / 60);
    view = full->viewFor(rect);
    for (glm::vec2 hut : {glm::vec2(-100, 0), glm::vec2(100, 50)}) {
        const glm::vec2 p = view.toPanel(hut);
        EXPECT_TRUE(p.x > full->padding && p.y > full->padding && p.x < 560 - full->padding && p.y < 560 - full->padding)
            << "a hut at " << hut.x << ", " << hut.y << " lands at " << p.x << ", " << p.y;
    }
    EXPECT_GT(view.toPanel({100, 0}).x, view.toPanel({-100, 0}).x) << "east to the right";
    EXPECT_GT(view.toPanel({0, 50}).y, view.toPanel({0, 0}).y) << "north up";
}

}  // namespace
}  // namespace quarn::testing
