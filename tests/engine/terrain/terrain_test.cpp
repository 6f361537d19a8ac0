#include "engine/nav/nav_mesh.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_loader.h"
#include "engine/terrain/terrain.h"
#include "tests/engine/nav/walled_house.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using testing::WalledHouse;

// Hills with a pad for a house in the middle and a road leading from the south edge to its door.
const std::string kHillScene = R"({"objects": [
  {"name": "ground", "components": [{"type": "Terrain", "fields": {"seed": 3, "shape": {
    "size": [120, 120], "cellSize": 3, "hillHeight": 12, "featureSize": 60,
    "pads": [{"center": [0, 0], "radius": 9, "height": 2, "falloff": 10}],
    "roads": [{"points": [[0, -6], [0, -58]], "width": 8, "falloff": 4}]}}}]},
  {"name": "navigation", "components": [{"type": "NavMeshBuilder", "fields": {"settings": {"tileSize": 64}}}]}
]})";

struct HillWorld {
    World world;
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    NavMesh& nav = world.addService<NavMesh>(world);
    Terrain* terrain = nullptr;
    explicit HillWorld(const std::string& text = kHillScene) {
        std::string error;
        EXPECT_TRUE(loadSceneText(world, world.createScene(), "hills.json", text, &error)) << error;
        terrain = world.findObjectOfType<Terrain>();
    }
    glm::vec3 ground(float x, float z) const { return {x, terrain->heightAt(x, z), z}; }
};

TEST(Terrain, PadsAndRoadsAreLevelAndTheRestIsHilly) {
    HillWorld hills;
    ASSERT_NE(hills.terrain, nullptr);
    const Terrain& t = *hills.terrain;
    for (float x = -6; x <= 6; x += 1.5f)
        for (float z = -6; z <= 6; z += 1.5f) EXPECT_FLOAT_EQ(t.heightAt(x, z), 2) << "on the pad at " << x << ", " << z;
    // Across the road its height does not change; along it, it runs straight from end to end.
    for (float z = -50; z <= -20; z += 5) {
        const float middle = t.heightAt(0, z);
        for (float x : {-1.5f, 1.5f}) EXPECT_NEAR(t.heightAt(x, z), middle, 1e-3f) << "across the road at " << z;
        EXPECT_NEAR(middle, (t.heightAt(0, z - 2.5f) + t.heightAt(0, z + 2.5f)) / 2, 1e-3f) << "along the road at " << z;
    }
    float lowest = 1e9f, highest = -1e9f;
    for (float x = -55; x <= 55; x += 5)
        for (float z = 20; z <= 55; z += 5) {
            lowest = std::min(lowest, t.heightAt(x, z));
            highest = std::max(highest, t.heightAt(x, z));
        }
    EXPECT_GT(highest - lowest, 4) << "hills away from the pad and the road";
    EXPECT_FLOAT_EQ(t.heightAt(500, 0), t.heightAt(60, 0)) << "past the edge, the edge's height";
}

TEST(Terrain, NavigationMeshCoversTheHillsAndLeadsIntoTheHouseThroughTheDoor) {
    HillWorld hills;
    const WalledHouse house(hills.world, {0, 2, 0});
    hills.world.frame(1.0 / 30);  // the builder builds as the scene starts
    ASSERT_TRUE(hills.nav.isBuilt());
    for (float x = -50; x <= 50; x += 12.5f)
        for (float z = -50; z <= 50; z += 12.5f) {
            const glm::vec3 g = hills.ground(x, z);
            if (std::abs(x) < 8 && std::abs(z) < 8) continue;  // the house
            const auto on = hills.nav.samplePosition(g + glm::vec3(0, 0.5f, 0), 2);
            if (hills.terrain->normalAt(x, z).y < 0.75f) continue;  // too steep to walk
            ASSERT_TRUE(on) << "ground at " << x << ", " << z;
            EXPECT_NEAR(on->y, hills.terrain->heightAt(on->x, on->z), 0.4f) << "the mesh lies on the ground at " << x << ", " << z;
        }
    const struct {
        const char* from;
        glm::vec3 start;
    } cases[] = {
        {"the hills behind the house", hills.ground(-40, 45)},
        {"the east hills", hills.ground(45, 5)},
        {"the road's far end", hills.ground(0, -55)},
    };
    for (const auto& c : cases) {
        const auto path = hills.nav.findPath(c.start, {0, 2, 1});
        house.expectThroughTheDoor(path, c.from);
        ASSERT_FALSE(path.empty());
        EXPECT_LT(glm::distance(path.back(), glm::vec3(0, 2, 1)), 0.5f) << c.from;
    }
}

TEST(Terrain, TheSeedFieldOrTheWorldsGeneratorChoosesTheHills) {
    const auto heights = [](int seedField, std::uint64_t worldSeed) {
        World world(worldSeed);
        GameObject& o = world.createObject("ground", nullptr, false);
        auto& terrain = o.addComponent<Terrain>();
        terrain.seed = seedField;
        terrain.shape.size = {60, 60};
        o.setActive(true);
        return terrain.surface().grid.heights;
    };
    EXPECT_EQ(heights(9, 1), heights(9, 2)) << "a seed in the field wins over the world's";
    EXPECT_NE(heights(9, 1), heights(10, 1));
    EXPECT_EQ(heights(0, 4), heights(0, 4)) << "the world's seed decides";
    EXPECT_NE(heights(0, 4), heights(0, 5));
}

TEST(Terrain, AHeightmapFromContentIsTheGroundAndABadOneIsReported) {
    struct Case {
        const char* what;
        const char* heightmap;
        int columns;
        const char* error;  // empty: taken as given
    };
    const Case cases[] = {
        {"three by two", "[0, 1, 2, 3, 4, 5]", 3, ""},
        {"rows left unfinished", "[0, 1, 2, 3, 4]", 2, "terrain 'ground': heightmap of 5 heights does not make rows of 2"},
        {"a single row", "[0, 1, 2]", 3, "terrain 'ground': heightmap of 3 heights does not make rows of 3"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"objects": [{"name": "ground", "components": [{"type": "Terrain",
            "fields": {"shape": {"size": [20, 20], "cellSize": 2, "heightmapColumns": )") +
                                 std::to_string(c.columns) + R"(, "heightmap": )" + c.heightmap + "}}}]}]}";
        HillWorld world(text);
        ASSERT_NE(world.terrain, nullptr) << c.what;
        const HeightGrid& grid = world.terrain->surface().grid;
        EXPECT_TRUE(grid.valid()) << c.what;
        if (*c.error) {
            EXPECT_TRUE(world.world.log().contains(c.error)) << c.what;
            EXPECT_EQ(grid.columns, 11) << c.what << ": 20 m of hills at 2 m instead";
        } else {
            EXPECT_EQ(grid.columns, 3);
            EXPECT_EQ(grid.rows, 2);
            EXPECT_FLOAT_EQ(world.terrain->heightAt(2, 1), 5) << "the far corner";
            EXPECT_EQ(world.world.log().lines().size(), 0u);
        }
    }
}

}  // namespace
}  // namespace quarn
