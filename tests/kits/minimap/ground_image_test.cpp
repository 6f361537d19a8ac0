// The ground's picture of a tiny level built in code: a terrain with a sunken half under the water
// and a road on its raised half, a house, a crate, a painted pad and a tree; what moves or is not
// drawn stays off the map.
#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/terrain_colour.h"
#include "engine/terrain/water.h"
#include "kits/minimap/ground_image.h"
#include "kits/minimap/map_grounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quarn::testing {
namespace {

using minimap::GroundImage;
using minimap::GroundStyle;

constexpr float kSize = 40, kCell = 2;
// The sunken half lies 3 m under the water's surface and the raised half 1 m above it.
constexpr float kLow = -3, kHigh = 1, kWaterLevel = 0;
constexpr float kRoadX = 12;

// The whole level is built in the constructor under one root, which is what gets gathered. World x
// and z become the picture's two coordinates, so a case's point {6, 8} means x = 6, z = 8.
struct TinyLevel {
    World world;
    GameObject& root = world.createObject("Level");
    Terrain* terrain = nullptr;
    Water* water = nullptr;

    TinyLevel() {
        GameObject& ground = world.createObject("Ground", &root.transform());
        terrain = &ground.addComponent<Terrain>();
        // Samples sit on the cells' corners, one more than there are cells: 40 / 2 = 20 cells need
        // 21 samples a side.
        const int columns = int(kSize / kCell) + 1;
        terrain->shape.size = {kSize, kSize};
        terrain->shape.cellSize = kCell;
        terrain->shape.heightmapColumns = columns;
        // Samples go in row by row, and x alone decides the height. Columns 0 to 9 cover x = -20
        // to -2 and are low; columns 10 to 20 cover x = 0 to 20 and are high. The step lies
        // between x = -2 and x = 0, and no colour is checked there.
        for (int row = 0; row < columns; ++row)
            for (int column = 0; column < columns; ++column)
                terrain->shape.heightmap.push_back(-kSize / 2 + float(column) * kCell < 0 ? kLow : kHigh);
        terrain->shape.roads.push_back({{{kRoadX, -18}, {kRoadX, 18}}, 4, 2});
        // Comes after the heights and the road are in place, so the terrain is built from the
        // finished shape.
        terrain->rebuild();

        GameObject& sea = world.createObject("Sea", &root.transform());
        sea.transform().setPosition({0, kWaterLevel, 0});
        water = &sea.addComponent<Water>();

        // Each y is the raised ground plus half the box's height, so the boxes stand on it: the 3
        // m house is centred at 1 + 1.5 = 2.5. The two solid ones are expected in the style's wall
        // and cover colours instead of the colours given here; the pad, without a collider, is
        // expected in its own.
        box("House", {6, kHigh + 1.5f, 8}, {6, 3, 4}, {0.9f, 0.8f, 0.6f, 1}, true);
        box("Crate", {4, kHigh + 0.5f, -4}, {3, 1, 3}, {0.6f, 0.4f, 0.2f, 1}, true);
        box("Pad", {16, kHigh + 0.05f, 10}, {3, 0.1f, 3}, {0.9f, 0.1f, 0.1f, 1}, false);
        GameObject& tree = world.createObject("Tree", &root.transform());
        tree.transform().setPosition({4, kHigh, 14});
        tree.addComponent<ModelRenderer>().model = "tree";
        auto& trunk = tree.addComponent<CapsuleCollider>();
        // The centre is half the height, so the capsule starts at the tree's foot.
        trunk.radius = 0.35f, trunk.height = 6, trunk.center = {0, 3, 0};

        // None of these belongs on the map.
        box("Soldier", {4, kHigh + 0.9f, 4}, {0.6f, 1.8f, 0.6f}, {0.2f, 0.2f, 0.2f, 1}, true).layer = 13;
        // This one has a collider and no renderer. The glass below is the reverse: drawn, at an
        // alpha of 0.4, and without a collider.
        GameObject& invisible = world.createObject("Invisible Wall", &root.transform());
        invisible.transform().setPosition({16, kHigh, -10});
        invisible.addComponent<BoxCollider>().size = {3, 5, 3};
        box("Glass", {16, kHigh + 1, 2}, {2, 2, 2}, {0.5f, 0.7f, 1, 0.4f}, false);
    }

    // The size goes into the object's scale, while the collider's own size stays at its default.
    // The object is returned so that a caller can change it further, as the soldier's layer is.
    GameObject& box(const std::string& name, glm::vec3 at, glm::vec3 size, Color color, bool solid) {
        GameObject& o = world.createObject(name, &root.transform());
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = "Box";
        r.color = color;
        if (solid) o.addComponent<BoxCollider>();
        return o;
    }

    GroundImage paint() { return minimap::paintGround(minimap::gatherGround(root)); }
};

// The largest difference in one channel, alpha included, so a limit of 0.02 holds for each channel
// by itself: about 5 steps out of 255.
float distance(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}); }

TEST(GroundImage, EachPieceOfATinyLevelShowsInItsColourWhereItLies) {
    TinyLevel level;
    const GroundImage image = level.paint();
    ASSERT_NE(image.texture, nullptr);
    const GroundStyle style;
    const TerrainPalette& palette = level.terrain->palette;
    const Color raisedGround = terrainColour(palette, {1, 1, 0, 0});
    // The shade runs in a straight line from 1 at the surface to deepShade at a depth of
    // deepWater, and the depth here is 0 - (-3) = 3 m. If deepShade were 0.5 and deepWater 6, it
    // would be 1 - 0.5 * 3 / 6 = 0.75. Nothing clamps the line, so a deepWater below 3 would carry
    // it past deepShade.
    const float waterShade = 1 + (style.deepShade - 1) * (kWaterLevel - kLow) / style.deepWater;
    const Color deepWater{level.water->color.r * waterShade, level.water->color.g * waterShade, level.water->color.b * waterShade, 1};
    struct Case {
        const char* what;
        glm::vec2 at;
        Color expected;
    };
    // The points are picked from the sizes above. The house covers z = 6 to 10, so (6, 11.5) is
    // open ground 1.5 m beyond its wall, and the last three cases expect plain ground exactly
    // where an object stands.
    const Case cases[] = {
        {"water over the sunken half", {-10, -10}, deepWater},
        {"the road on the raised half", {kRoadX, -10}, palette.road},
        {"open ground on the raised half", {4, 0}, raisedGround},
        {"inside the house's walls", {6, 8}, style.wall},
        {"inside the crate", {4, -4}, style.cover},
        {"the painted pad, in its own colour", {16, 10}, {0.9f, 0.1f, 0.1f, 1}},
        {"the tree's crown", {4, 14}, style.tree},
        {"beside the house", {6, 11.5f}, raisedGround},
        {"a soldier is not scenery", {4, 4}, raisedGround},
        {"an invisible wall is not drawn", {16, -10}, raisedGround},
        {"nor a see-through shape", {16, 2}, raisedGround},
    };
    for (const Case& c : cases) {
        const Color got = image.colourAt(c.at);
        EXPECT_LT(distance(got, c.expected), 0.02f) << c.what << ": (" << got.r << ", " << got.g << ", " << got.b << ", "
                                                    << got.a << ") expected (" << c.expected.r << ", " << c.expected.g
                                                    << ", " << c.expected.b << ")";
    }
    EXPECT_GT(image.colourAt({-10, -10}).b, image.colourAt({-10, -10}).r) << "the water reads blue";
    EXPECT_EQ(image.colourAt({-500, 0}).a, 0) << "clear beyond the picture";
}

TEST(GroundImage, CoversTheLandWithAMarginAndKeepsItsPixelsWithinTheLargestSide) {
    TinyLevel level;
    GroundStyle style;
    style.largestSide = 64;
    const GroundImage image = minimap::paintGround(minimap::gatherGround(level.root), style);
    ASSERT_NE(image.texture, nullptr);
    // Up to two pixels beyond the limit are accepted on each side.
    EXPECT_LE(std::max(image.texture->width, image.texture->height), style.largestSide + 2);
    // The origin is the picture's low corner, so the extent is added to reach the opposite edge.
    // Both edges must clear the land, which ends at -20 and 20, by the margin.
    EXPECT_LE(image.origin.x, -kSize / 2 - style.margin);
    EXPECT_GE(image.origin.x + image.extent().x, kSize / 2 + style.margin);
    // Four bytes a pixel, with no padding at the end of a row.
    EXPECT_EQ(image.texture->rgba.size(), std::size_t(image.texture->width) * std::size_t(image.texture->height) * 4);
    // These corners are put together from several objects: (4, -4) is the crate's centre, 16 is
    // the pad's x and 14 the tree's z. The focus has to reach strictly beyond them.
    EXPECT_TRUE(glm::all(glm::lessThan(image.focusMin, glm::vec2(4, -4))) && glm::all(glm::greaterThan(image.focusMax, glm::vec2(16, 14))))
        << "the whole map shows where things stand";

    // A root with nothing to draw yields a null texture, so callers have to test for it before
    // reading the picture.
    World empty;
    EXPECT_EQ(minimap::paintGround(minimap::gatherGround(empty.createObject("Nothing"))).texture, nullptr);
}

TEST(MapGrounds, ShowTheLatestPaintedGroundWhileItsRootIsActiveAndNeverOneGone) {
    TinyLevel first;
    World& world = first.world;
    auto& grounds = minimap::MapGrounds::of(world);
    EXPECT_EQ(grounds.current(), nullptr) << "nothing until a level has its ground painted";
    // The address is kept and compared again after a second level is painted, so a stored picture
    // must not move when another one is added.
    const GroundImage* island = &grounds.paint(first.root);
    ASSERT_NE(island->texture, nullptr);
    EXPECT_EQ(grounds.current(), island);

    GameObject& later = world.createObject("Later Level");
    later.transform().setPosition({200, 0, 0});
    world.createObject("Block", &later.transform()).addComponent<MeshRenderer>().mesh = "Box";
    const GroundImage* next = &grounds.paint(later);
    EXPECT_EQ(grounds.current(), next) << "the level that came to life last";
    later.setActive(false);
    EXPECT_EQ(grounds.current(), island) << "an inactive level is not shown";
    // The later level is still inactive at this point, so once the first is destroyed there is no
    // picture left to fall back on.
    world.destroy(first.root);
    world.frame(1.0 / 60);
    EXPECT_EQ(grounds.current(), nullptr) << "a map never outlasts its level";
    // Activating the level is enough to show its picture again, with the same texture and no
    // second painting.
    later.setActive(true);
    EXPECT_EQ(grounds.current()->texture->id, next->texture->id);
}

}  // namespace
}  // namespace quarn::testing
