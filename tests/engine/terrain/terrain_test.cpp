/*
 * Checks that the different views of a terrain agree: the triangles its chunks draw, the collider
 * that rays hit, the height function and the navigation mesh built over it. Worlds come either
 * from scene text through HillWorld, which also gathers warnings and errors, or from a Terrain
 * added in code to an inactive object. In the second case the shape is filled in before setActive,
 * because activation is what turns the fields into ground. Two helpers read the drawn meshes back
 * into world space, so the other views can be compared with what is really on screen. Water and a
 * complete content scene are tested on the same base.
 */
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_blocker.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/water.h"
#include "tests/engine/nav/walled_house.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <random>
#include <sstream>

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

// The member initialisers register physics and navigation before the constructor body loads the
// scene, so both services exist when the components come to life. The log sink captures this, so
// the object has to stay where it was constructed.
struct HillWorld {
    World world;
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    NavMesh& nav = world.addService<NavMesh>(world);
    Terrain* terrain = nullptr;
    std::vector<std::string> problems;  // warnings and errors
    explicit HillWorld(const std::string& text = kHillScene) {
        // Added before the scene is loaded, so that complaints made during loading also end up in
        // problems.
        world.log().addSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) problems.emplace_back(line);
        });
        std::string error;
        EXPECT_TRUE(loadSceneText(world, world.createScene(), "hills.json", text, &error)) << error;
        // A scene without a Terrain leaves this null, which is why the tests assert on it before
        // using it.
        terrain = world.findObjectOfType<Terrain>();
    }
    glm::vec3 ground(float x, float z) const { return {x, terrain->heightAt(x, z), z}; }
};

// The triangles the terrain's chunks draw, in world space.
std::vector<std::array<glm::vec3, 3>> drawnTriangles(World& world, const Terrain& terrain) {
    const MeshLibrary& library = MeshLibrary::of(world);
    std::vector<std::array<glm::vec3, 3>> out;
    for (Transform* child : terrain.transform().children()) {
        auto* renderer = child->gameObject().getComponent<MeshRenderer>();
        // Children without a renderer are passed over, while a renderer whose mesh the library
        // does not know is a test failure; the loop then goes on, so the other chunks are still
        // collected.
        if (!renderer) continue;
        const MeshId id = library.find(renderer->mesh);
        EXPECT_TRUE(id) << renderer->mesh;
        if (!id) continue;
        const MeshData& mesh = library.data(id, 0);
        const glm::mat4 toWorld = child->localToWorldMatrix();
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            std::array<glm::vec3, 3> t;
            // Going through the child's matrix brings in the position and scale of the terrain
            // object, which the raycasts and heightAt are compared against in world space.
            for (int k = 0; k < 3; ++k) t[k] = glm::vec3(toWorld * glm::vec4(mesh.vertices[mesh.indices[i + k]].position, 1));
            out.push_back(t);
        }
    }
    return out;
}

// The height of the drawn triangle under x, z, if one lies there.
std::optional<float> drawnHeight(const std::vector<std::array<glm::vec3, 3>>& triangles, float x, float z) {
    for (const auto& t : triangles) {
        const glm::vec2 a(t[0].x, t[0].z), b(t[1].x, t[1].z), c(t[2].x, t[2].z), p(x, z);
        // Twice the signed area of the triangle seen from above. The weights below carry the same
        // sign, so the division cancels it and the winding does not matter. For a (0,0), b (2,0),
        // c (0,2) and the point (0.5,0.5) the area is 4 and the weights are 0.5, 0.25 and 0.25.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // Triangles that are edge-on from above have no height to give and would cause a division
        // by almost zero.
        if (std::abs(area) < 1e-6f) continue;
        const float u = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
        const float v = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
        const float w = 1 - u - v;
        // The small negative allowance keeps a point on an edge shared by two triangles from being
        // missed by both through rounding. The first triangle that matches supplies the height.
        if (u >= -1e-5f && v >= -1e-5f && w >= -1e-5f) return u * t[0].y + v * t[1].y + w * t[2].y;
    }
    return std::nullopt;
}

TEST(Terrain, RaysDownLandOnTheDrawnTrianglesWithinACentimetre) {
    World world(2);
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    GameObject& o = world.createObject("ground", nullptr, false);
    // An offset position and a vertical scale of 1.5 make sure that the three views apply the
    // object's transform alike, which an untransformed terrain would not show.
    o.transform().setPosition({12, -3, 7});
    o.transform().setLocalScale({1, 1.5f, 1});
    auto& terrain = o.addComponent<Terrain>();
    terrain.shape.size = {91, 70};
    terrain.shape.cellSize = 3.5f;
    terrain.shape.hillHeight = 16;
    terrain.shape.featureSize = 40;
    terrain.shape.pads.push_back({{10, 5}, 8, 1, 6});
    terrain.chunkCells = 8;
    o.setActive(true);
    world.frame(world.time().fixedDeltaTime);

    const auto triangles = drawnTriangles(world, terrain);
    const HeightGrid& grid = terrain.surface().grid;
    // 91 by 70 at 3.5 a cell is 26 by 20 cells, and two triangles for each make 1040. An exact
    // count rules out both gaps and doubled cells between chunks.
    ASSERT_EQ(triangles.size(), std::size_t(2 * (grid.columns - 1) * (grid.rows - 1)));
    // 26 cells fill three chunks of 8 and start a fourth, and 20 fill two and start a third, so
    // the partly filled chunks at the edges count as well.
    EXPECT_EQ(o.transform().children().size(), 4u * 3u) << "26 x 20 cells in chunks of 8";
    std::mt19937 rng(1);
    // The terrain reaches 45.5 and 35 from its centre at x 12, z 7. The samples stop half a unit
    // short of that, so there is ground under each point.
    std::uniform_real_distribution<float> x(12 - 45, 12 + 45), z(7 - 34.5f, 7 + 34.5f);
    for (int i = 0; i < 300; ++i) {
        const float px = x(rng), pz = z(rng);
        const auto drawn = drawnHeight(triangles, px, pz);
        ASSERT_TRUE(drawn) << "a drawn triangle under " << px << ", " << pz;
        const auto hit = physics.raycast({px, 100, pz}, {0, -1, 0}, 200);
        ASSERT_TRUE(hit) << px << ", " << pz;
        EXPECT_NEAR(hit->point.y, *drawn, 0.01f) << "the collider at " << px << ", " << pz;
        EXPECT_NEAR(terrain.heightAt(px, pz), *drawn, 0.01f) << "the height function at " << px << ", " << pz;
    }
}

TEST(Terrain, PadsAndRoadsAreLevelAndTheRestIsHilly) {
    HillWorld hills;
    ASSERT_NE(hills.terrain, nullptr);
    const Terrain& t = *hills.terrain;
    // The corner of this square, (6, 6), lies about 8.5 from the centre and so still within the
    // pad's radius of 9, where the height has to be exactly level.
    for (float x = -6; x <= 6; x += 1.5f)
        for (float z = -6; z <= 6; z += 1.5f) EXPECT_FLOAT_EQ(t.heightAt(x, z), 2) << "on the pad at " << x << ", " << z;
    // Across the road its height does not change; along it, it climbs no more than the hills beside it.
    float roadClimb = 0, hillClimb = 0;
    for (float z = -50; z <= -20; z += 3) {
        const float middle = t.heightAt(0, z);
        // The road is 8 wide, so 1.5 to either side of its middle line is well on the level part.
        for (float x : {-1.5f, 1.5f}) EXPECT_NEAR(t.heightAt(x, z), middle, 0.02f) << "across the road at " << z;
        roadClimb = std::max(roadClimb, std::abs(t.heightAt(0, z + 3) - middle));
        // The comparison strip at x = 20 is clear of the road's half width of 4 plus its falloff
        // of 4, and of the pad's 9 plus 10, so it measures untouched hills.
        hillClimb = std::max(hillClimb, std::abs(t.heightAt(20, z + 3) - t.heightAt(20, z)));
    }
    EXPECT_LE(roadClimb, hillClimb);
    float lowest = 1e9f, highest = -1e9f;
    for (float x = -55; x <= 55; x += 5)
        for (float z = 20; z <= 55; z += 5) {
            lowest = std::min(lowest, t.heightAt(x, z));
            highest = std::max(highest, t.heightAt(x, z));
        }
    EXPECT_GT(highest - lowest, 4) << "hills away from the pad and the road";
    // With a size of 120 centred on the origin the edge is at x = 60, and a query at 500 is
    // answered with the height there.
    EXPECT_FLOAT_EQ(t.heightAt(500, 0), t.heightAt(60, 0)) << "past the edge, the edge's height";
}

TEST(Terrain, NavigationMeshCoversTheHillsAndLeadsIntoTheHouseThroughTheDoor) {
    HillWorld hills;
    // The house stands at height 2 because that is the height of the pad it is placed on.
    const WalledHouse house(hills.world, {0, 2, 0});
    hills.world.frame(1.0 / 30);  // the builder builds as the scene starts
    ASSERT_TRUE(hills.nav.isBuilt());
    for (float x = -50; x <= 50; x += 12.5f)
        for (float z = -50; z <= 50; z += 12.5f) {
            const glm::vec3 g = hills.ground(x, z);
            if (std::abs(x) < 8 && std::abs(z) < 8) continue;  // the house
            const auto on = hills.nav.samplePosition(g + glm::vec3(0, 0.5f, 0), 2);
            // A normal with y below 0.75 means a slope of more than about 41 degrees. Such spots
            // are left out because the mesh need not cover them.
            if (hills.terrain->normalAt(x, z).y < 0.75f) continue;  // too steep to walk
            ASSERT_TRUE(on) << "ground at " << x << ", " << z;
            // The height is taken at the position that was returned, not at the one asked for,
            // since the nearest point of the mesh may lie a little to the side.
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
    // The starts lie on different sides of the house, so a path that cut straight through a wall
    // would show up for at least some of them.
    for (const auto& c : cases) {
        const auto path = hills.nav.findPath(c.start, {0, 2, 1});
        house.expectThroughTheDoor(path, c.from);
        ASSERT_FALSE(path.empty());
        EXPECT_LT(glm::distance(path.back(), glm::vec3(0, 2, 1)), 0.5f) << c.from;
    }

    // A walker from the road's far end crosses tile after tile on the ground and arrives inside.
    GameObject& walker = hills.world.createObject("walker");
    walker.transform().setPosition(hills.ground(0, -55));
    auto& agent = walker.addComponent<NavMeshAgent>();
    agent.speed = 6;
    ASSERT_TRUE(agent.setDestination({0, 2, 1}));
    float farthestOffGround = 0;
    // The limit is 900 frames, or 30 seconds. The straight line is about 56 long, which takes a
    // little over 9 seconds at speed 6, so running into the limit means the walker got stuck.
    for (int i = 0; i < 30 * 30 && glm::distance(walker.transform().position(), glm::vec3(0, 2, 1)) > 0.5f; ++i) {
        hills.world.frame(1.0 / 30);
        const glm::vec3 at = walker.transform().position();
        farthestOffGround = std::max(farthestOffGround, std::abs(at.y - hills.terrain->heightAt(at.x, at.z)));
    }
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(0, 2, 1)), 0.5f);
    EXPECT_LT(farthestOffGround, 0.4f) << "the walker keeps to the ground";
}

TEST(Terrain, TheSeedFieldOrTheWorldsGeneratorChoosesTheHills) {
    // Each call builds a world of its own and returns a copy of the heights, so the results
    // outlive their worlds and share nothing but the two seeds. A field of 0 leaves the choice to
    // the world's generator, while another value makes the world's seed irrelevant.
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
    // The refused maps show two rules: the number of heights has to divide evenly into rows, which
    // 5 heights in rows of 2 do not, and there have to be at least two rows, since one row
    // encloses no cell.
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
            // A refused map falls back to generated hills of the given size: 20 at 2 a cell is 10
            // cells, and so 11 columns of heights.
            EXPECT_EQ(grid.columns, 11) << c.what << ": 20 m of hills at 2 m instead";
        } else {
            EXPECT_EQ(grid.columns, 3);
            EXPECT_EQ(grid.rows, 2);
            // Three by two heights at 2 a cell span x from -2 to 2 and z from -1 to 1, so this is
            // the last of the six values. The map's own extent counts here, not the size of 20.
            EXPECT_FLOAT_EQ(world.terrain->heightAt(2, 1), 5) << "the far corner";
            EXPECT_EQ(world.problems, std::vector<std::string>{});
        }
    }
}

TEST(Terrain, ACopyDrawsItsOwnChunksAndFreesOnlyThemWhenDestroyed) {
    World world;
    GameObject& o = world.createObject("ground", nullptr, false);
    auto& terrain = o.addComponent<Terrain>();
    terrain.shape.size = {60, 60};
    terrain.chunkCells = 8;
    o.setActive(true);
    // Instantiating also copies the chunk children. The copy has to give those up and build its
    // own, and the frame that follows lets this settle before the children are counted.
    GameObject& copy = world.instantiate(o);
    world.frame(0.02);
    const MeshLibrary& library = MeshLibrary::of(world);
    const auto meshes = [&](const GameObject& g) {
        std::vector<std::string> names;
        for (Transform* child : g.transform().children()) names.push_back(child->gameObject().getComponent<MeshRenderer>()->mesh);
        return names;
    };
    const auto drawn = [&](const std::string& name) { return !library.data(library.find(name), 0).vertices.empty(); };
    ASSERT_EQ(meshes(copy).size(), meshes(o).size()) << "the copied chunks gave way to the copy's own";
    // The library finds mesh data by name, so a name used by both would tie the original's ground
    // to the lifetime of the copy.
    for (std::size_t i = 0; i < meshes(o).size(); ++i) EXPECT_NE(meshes(o)[i], meshes(copy)[i]);
    world.destroy(copy);
    world.frame(0.02);
    for (const std::string& name : meshes(o)) EXPECT_TRUE(drawn(name)) << name;
}

TEST(Water, ASeeThroughSheetOfItsSizeAtItsObjectsHeight) {
    World world;
    GameObject& o = world.createObject("lake", nullptr, false);
    o.transform().setPosition({5, 1.5f, -3});
    o.addComponent<Water>().size = {40, 20};
    o.setActive(true);
    const auto* renderer = o.getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->effectiveBlend(), Blend::Alpha);
    EXPECT_LT(renderer->color.a, 1);
    const MeshLibrary& library = MeshLibrary::of(world);
    const MeshId id = library.find(renderer->mesh);
    ASSERT_TRUE(id);
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : library.data(id, 0).vertices) {
        const glm::vec3 p = glm::vec3(o.transform().localToWorldMatrix() * glm::vec4(v.position, 1));
        low = glm::min(low, p), high = glm::max(high, p);
        EXPECT_GT(v.normal.y, 0.99f) << "facing up";
    }
    // Half of 40 by 20 around the object at x 5, z -3 gives x from -15 to 25 and z from -13 to 7.
    // Both corners share the height 1.5, so the sheet is flat.
    EXPECT_EQ(low, glm::vec3(-15, 1.5f, -13));
    EXPECT_EQ(high, glm::vec3(25, 1.5f, 7));
    EXPECT_NE(o.getComponent<NavMeshBlocker>(), nullptr) << "walkers keep out of the water";

    GameObject& ford = world.createObject("ford", nullptr, false);
    // The flag is set while the object is still inactive, so it is in place before activation,
    // after which no blocker may be found.
    ford.addComponent<Water>().walkable = true;
    ford.setActive(true);
    EXPECT_EQ(ford.getComponent<NavMeshBlocker>(), nullptr);
}

// The desert valley preview: it loads cleanly, its lake fills the crater, and the navigation mesh
// its builder makes covers the road.
TEST(TerrainScene, TheDesertValleyLoadsWithALakeAndAWalkableRoad) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/content/scenes/terrain.json");
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, so no terrain is found and the first
    // assertion ends the test.
    text << in.rdbuf();
    HillWorld valley(text.str());
    ASSERT_NE(valley.terrain, nullptr);
    valley.world.frame(1.0 / 30);
    EXPECT_EQ(valley.problems, std::vector<std::string>{});
    ASSERT_TRUE(valley.nav.isBuilt());
    const GameObject* lake = valley.world.find("Oasis");
    ASSERT_NE(lake, nullptr);
    EXPECT_LT(valley.terrain->heightAt(-10, 10), lake->transform().position().y) << "the crater's floor is under water";
    EXPECT_GT(valley.terrain->heightAt(-150, -150), lake->transform().position().y) << "the camera's hill is dry";
    // Sampling starts on the crater's floor with a reach of 1, so a mesh under the water would be
    // found; the lake has to keep it from being there.
    EXPECT_FALSE(valley.nav.samplePosition(valley.ground(-10, 10), 1)) << "nobody walks on the lake's floor";
    for (const glm::vec2 p : {glm::vec2(-90, -95), glm::vec2(-60, -60), glm::vec2(-80, 70)}) {
        const auto on = valley.nav.samplePosition(valley.ground(p.x, p.y), 1);
        EXPECT_TRUE(on) << "the road at " << p.x << ", " << p.y;
    }
}

}  // namespace
}  // namespace quarn
