// The minimap in a scene built in code: shown markers land where the player would look for them,
// turned with the player's heading; hidden, removed and far markers are handled; the drawing stays a
// handful of shapes in the markers' own colours.
#include "kits/minimap/map_marker.h"
#include "kits/minimap/minimap.h"
#include "tests/engine/ui/ui_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace quarn::testing {
namespace {

using minimap::MapMarker;
using minimap::MarkerKind;
using minimap::MarkerPlacement;
using minimap::Minimap;

constexpr float kRange = 50;
const UiRect kPanel{{0, 0}, {200, 200}};  // radius 100: two panel units per metre
constexpr glm::vec3 kPlayerAt{10, 0, 5};

class MinimapScene : public UiFixture {
protected:
    MinimapScene() : player(world.createObject("Player")) {
        player.transform().setPosition(kPlayerAt);
        GameObject& panel = element("Minimap", {100, 100}, kPanel.size);
        map = &panel.addComponent<Minimap>();
        map->target = &player.transform();
        map->range = kRange;
        map->markerSize = 10;
    }
    void face(float yawDegrees) {
        player.transform().setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    }
    // A shown marker at this offset from the player, in world metres on the ground.
    MapMarker& marker(glm::vec2 offset, MarkerKind kind = MarkerKind::Enemy, bool shown = true) {
        GameObject& o = world.createObject("Mark");
        o.transform().setPosition(kPlayerAt + glm::vec3(offset.x, 3, offset.y));  // height does not matter
        auto& m = o.addComponent<MapMarker>();
        m.kind = kind;
        m.shown = shown;
        return m;
    }
    std::vector<MarkerPlacement> placed() const { return map->placements(kPanel); }
    glm::vec2 onlyPoint() const {
        const auto all = placed();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? glm::vec2(-1) : all[0].point;
    }
    // The centre of the vertices drawn in exactly this colour, on screen.
    glm::vec2 drawnCentre(const UiDrawList& list, Color c, int& count) const {
        const auto byte = [](float v) { return std::uint8_t(std::lround(v * 255)); };
        glm::vec2 sum{0};
        count = 0;
        for (const UiVertex& v : list.vertices)
            if (v.r == byte(c.r) && v.g == byte(c.g) && v.b == byte(c.b) && v.a == byte(c.a)) sum += glm::vec2(v.x, v.y), ++count;
        return count ? sum / float(count) : glm::vec2(-1);
    }

    GameObject& player;
    Minimap* map = nullptr;
};

::testing::AssertionResult near(glm::vec2 actual, glm::vec2 expected) {
    if (glm::length(actual - expected) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

TEST_F(MinimapScene, ShownMarkersLandAtTheirOffsetFromThePlayerFacingUp) {
    struct Case {
        glm::vec2 offset;  // metres: x to the world's +x, y to the world's +z
        glm::vec2 point;   // on the 200-unit panel, centre (100, 100)
    };
    const Case cases[] = {
        {{0, 25}, {100, 150}},    // ahead
        {{25, 0}, {150, 100}},    // right
        {{-10, -20}, {80, 60}},   // behind, to the left
        {{0, 0}, {100, 100}},     // on the player
    };
    for (const Case& c : cases) {
        MapMarker& m = marker(c.offset);
        EXPECT_TRUE(near(onlyPoint(), c.point)) << c.offset.x << ", " << c.offset.y;
        world.destroy(m.gameObject());
        world.frame(1.0 / 60);
    }
}

TEST_F(MinimapScene, ThePanelTurnsWithThePlayersHeading) {
    struct Case {
        float yaw;  // the player's heading, degrees from +z toward +x
        glm::vec2 point;
    };
    // One marker 25 m along the world's +z, seen from four headings.
    const Case cases[] = {{0, {100, 150}}, {90, {50, 100}}, {180, {100, 50}}, {-90, {150, 100}}, {45, {100 - 35.36f, 135.36f}}};
    marker({0, 25});
    for (const Case& c : cases) {
        face(c.yaw);
        EXPECT_TRUE(near(onlyPoint(), c.point)) << "heading " << c.yaw;
    }
}

TEST_F(MinimapScene, HiddenRemovedAndInactiveMarkersAreLeftOut) {
    MapMarker& hidden = marker({5, 5}, MarkerKind::Enemy, false);
    MapMarker& removed = marker({-5, 5});
    MapMarker& inactive = marker({5, -5});
    MapMarker& kept = marker({-5, -5}, MarkerKind::Objective);
    world.destroy(removed);
    inactive.gameObject().setActive(false);
    world.frame(1.0 / 60);
    const auto all = placed();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].marker, &kept);

    hidden.Show();
    EXPECT_EQ(placed().size(), 2u) << "showing a marker puts it on the map";
    hidden.Hide();
    world.destroy(kept.gameObject());
    world.frame(1.0 / 60);
    EXPECT_TRUE(placed().empty()) << "a marker goes with its object";
}

TEST_F(MinimapScene, FarMarkersSitOnTheRimInTheirDirection) {
    // The rim for a 10-unit marker: 95 units from the centre, so the whole marker stays inside.
    marker({0, 400});
    auto all = placed();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].onRim);
    EXPECT_TRUE(near(all[0].point, glm::vec2(100, 195)));
    world.destroy(all[0].marker->gameObject());
    world.frame(1.0 / 60);

    marker({60, 60});  // beyond the range on the diagonal
    all = placed();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(near(all[0].point, glm::vec2(100 + 95 / std::sqrt(2.0f), 100 + 95 / std::sqrt(2.0f)))) << "round panel";
    map->round = false;
    EXPECT_TRUE(near(placed()[0].point, glm::vec2(195, 195))) << "a square panel keeps its corners";

    map->round = true;
    marker({0, 49});  // inside the range, but the marker would overhang the rim
    EXPECT_EQ(placed().size(), 2u);
}

TEST_F(MinimapScene, NoTargetDrawsNoMarkers) {
    marker({0, 10});
    map->target = nullptr;
    EXPECT_TRUE(placed().empty());
    world.destroy(player);
    map->target = &player.transform();
    world.frame(1.0 / 60);
    EXPECT_TRUE(placed().empty()) << "the player gone";
}

TEST_F(MinimapScene, EachMarkerIsDrawnInItsKindsColourWhereItLands) {
    marker({0, 25});                          // enemy ahead
    marker({-25, 0}, MarkerKind::Objective);  // objective to the left
    world.frame(1.0 / 60);
    const UiDrawList& list = ui.drawList();
    int enemyCorners = 0, objectiveCorners = 0;
    // The panel's bottom-left corner sits at (100, 100) on a 1280 x 720 screen.
    EXPECT_TRUE(near(drawnCentre(list, map->enemyColor, enemyCorners), glm::vec2(200, 250)));
    EXPECT_TRUE(near(drawnCentre(list, map->objectiveColor, objectiveCorners), glm::vec2(150, 200)));
    EXPECT_EQ(enemyCorners, 4);
    EXPECT_EQ(objectiveCorners, 4);
    // Panel, rim, two markers and the arrow: a handful of shapes.
    EXPECT_EQ(list.vertices.size(), 4u + 4u + 8u + 3u);
}

}  // namespace
}  // namespace quarn::testing
