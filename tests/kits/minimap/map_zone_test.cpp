// The safe zone on the minimap: the way into it points where the player must go, turned with the
// player's heading, leads to the next circle once one is announced, and the circles stay inside the
// panel's disc.
#include "kits/minimap/map_zone.h"
#include "kits/minimap/minimap.h"
#include "tests/engine/ui/ui_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>

namespace quarn::testing {
namespace {

using minimap::Minimap;

const UiRect kPanel{{0, 0}, {200, 200}};  // radius 100 over a range of 50 m: two panel units per metre

class ZoneOnMinimap : public UiFixture {
protected:
    ZoneOnMinimap() : player(world.createObject("Player")), zoneObject(world.createObject("Zone")) {
        GameObject& panel = element("Minimap", {100, 100}, kPanel.size);
        map = &panel.addComponent<Minimap>();
        map->target = &player.transform();
        map->range = 50;
    }
    // Yaw is in degrees from +z (north) toward +x (east). The diameter becomes the zone's x and z
    // scale, so 40 means a radius of 20 m. The player stands 4 m higher than the zone's centre,
    // which must not lengthen the way. A nextDiameter of 0 goes with the cases where no smaller
    // circle is announced.
    void place(glm::vec2 playerAt, float yawDegrees, glm::vec2 zoneCentre, float diameter, float nextDiameter) {
        player.transform().setPosition({playerAt.x, 4, playerAt.y});
        player.transform().setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        zoneObject.transform().setPosition({zoneCentre.x, 0, zoneCentre.y});
        zoneObject.transform().setLocalScale({diameter, 70, diameter});
        minimap::MapZone::of(world).show(zoneObject.transform(), nextDiameter);
    }

    GameObject& player;
    GameObject& zoneObject;
    Minimap* map = nullptr;
};

TEST_F(ZoneOnMinimap, TheWayLeadsFromThePlayerToTheNearestEdgeOfTheSafeCircle) {
    struct Case {
        const char* what;
        glm::vec2 playerAt;
        float yaw;
        glm::vec2 zoneCentre;
        float diameter, nextDiameter;
        std::optional<glm::vec2> direction;  // on the panel; none: no way drawn
        float metres = 0;                    // to the edge
    };
    // The distance is measured to the edge: a centre 100 m off with a diameter of 40 leaves 100 -
    // 20 = 80 m, or 160 panel units. That is longer than the panel's radius, so way() gives the
    // whole line, not one cut at the rim. In the sixth case the player is 100 m from the centre,
    // inside the 200 m radius, but still 80 m from the announced circle of radius 20.
    const Case cases[] = {
        {"zone to the east, facing north", {0, 0}, 0, {100, 0}, 40, 0, glm::vec2(1, 0), 80},
        {"zone to the east, facing east", {0, 0}, 90, {100, 0}, 40, 0, glm::vec2(0, 1), 80},
        {"zone to the south, facing north", {0, 0}, 0, {0, -100}, 40, 0, glm::vec2(0, -1), 80},
        {"zone to the north, facing south", {0, 0}, 180, {0, 60}, 40, 0, glm::vec2(0, -1), 40},
        {"inside the zone", {10, 10}, 0, {0, 0}, 100, 0, std::nullopt},
        {"inside, but outside the announced circle", {0, 100}, 0, {0, 0}, 400, 40, glm::vec2(0, -1), 80},
        {"inside the announced circle too", {0, 10}, 0, {0, 0}, 400, 40, std::nullopt},
    };
    for (const Case& c : cases) {
        place(c.playerAt, c.yaw, c.zoneCentre, c.diameter, c.nextDiameter);
        const std::optional<minimap::WayLine> way = map->way(kPanel);
        ASSERT_EQ(way.has_value(), c.direction.has_value()) << c.what;
        // The cases without a way end here; the rest have a length above zero, which normalize
        // below needs.
        if (!way) continue;
        EXPECT_LT(glm::distance(way->from, kPanel.center()), 1e-3f) << c.what << ": from the player's arrow";
        const glm::vec2 along = way->to - way->from;
        EXPECT_LT(glm::distance(glm::normalize(along), *c.direction), 1e-3f) << c.what;
        EXPECT_NEAR(glm::length(along), c.metres * 2, 1e-2f) << c.what;
    }
}

TEST_F(ZoneOnMinimap, WithoutAZoneOrAPlayerThereIsNoWay) {
    place({0, 0}, 0, {100, 0}, 40, 0);
    map->target = nullptr;
    EXPECT_FALSE(map->way(kPanel));
    // The target is put back first, so the second check can fail only on account of the hidden
    // zone.
    map->target = &player.transform();
    zoneObject.setActive(false);
    EXPECT_FALSE(map->way(kPanel)) << "the zone hidden during the drop";
}

TEST_F(ZoneOnMinimap, TheCirclesAndTheWayAreDrawnInsideTheDiscOnly) {
    // The centre is about 63.2 m away. The current circle, radius 40, spans 23.2 to 103.2 m and so
    // crosses the 50 m rim, while the announced one, radius 15, begins at 48.2 m, just inside it.
    place({0, 0}, 30, {60, 20}, 80, 30);  // the current circle crosses the disc's rim
    world.frame(1.0 / 60);
    // Vertices hold their colours as bytes, so the map's float colours are rounded the same way
    // and then compared exactly.
    const auto byte = [](float v) { return std::uint8_t(std::lround(v * 255)); };
    const auto colourOf = [&](const UiVertex& v, Color c) {
        return v.r == byte(c.r) && v.g == byte(c.g) && v.b == byte(c.b) && v.a == byte(c.a);
    };
    int zoneCorners = 0, wayCorners = 0;
    // Vertices are in screen units, so the panel's corner at (100, 100) is added to its own
    // centre, giving (200, 200).
    const glm::vec2 centre = glm::vec2(100, 100) + kPanel.center();
    for (const UiVertex& v : ui.drawList().vertices) {
        const bool ring = colourOf(v, map->zoneColor), way = colourOf(v, map->wayColor);
        zoneCorners += ring, wayCorners += way;
        if (ring || way) EXPECT_LE(glm::distance(glm::vec2(v.x, v.y), centre), 100.5f) << "drawn beyond the rim";
    }
    // Without these two counts the test would also pass when nothing at all was drawn.
    EXPECT_GT(zoneCorners, 0);
    EXPECT_GT(wayCorners, 0);
}

}  // namespace
}  // namespace quarn::testing
