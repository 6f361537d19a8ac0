/*
 * Builds navigation meshes over box colliders and checks point sampling, path finding, agent
 * movement and the cache on disk. Most tests share a small map whose two halves are joined by a
 * bridge, and step the world in frames of 1/30 second so that agents move. A mesh has to be built
 * before sampling or paths give results, while a destination set earlier is held until one exists.
 * The later tests cover reuse of a cached mesh, one level replacing another, and a world with
 * nothing to walk on.
 */
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/box_collider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quarn {
namespace {

// Two slabs of ground with a void between them, and a wall on the far slab.
void buildSmallMap(World& world) {
    // A box is placed by its centre, so a slab 1 high at y -0.5 has its top at y 0, the height the
    // tests walk on.
    const auto slab = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
    };
    slab("west", {-11, -0.5f, 0}, {18, 1, 20});
    slab("east", {11, -0.5f, 0}, {18, 1, 20});
    // West ends at x -2 and east begins at x 2. The bridge closes that gap only from z -10 to -6,
    // so a crossing has to detour to that side.
    slab("bridge", {0, -0.5f, -8}, {4, 1, 4});
    // The wall covers z -6 to 6 on a slab reaching from -10 to 10, leaving a way round at both
    // ends.
    slab("wall", {11, 1, 0}, {1, 2, 12});
}

class Navigation : public ::testing::Test {
protected:
    World world;
    // A reference to the service held by the world. Members are initialised in order, so world
    // must stay declared above it.
    NavMesh& nav = world.addService<NavMesh>(world);
    void SetUp() override {
        buildSmallMap(world);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // built mesh.
        ASSERT_TRUE(nav.build());
    }
};

TEST_F(Navigation, SamplingFindsTheMeshWithinOneUnitOnly) {
    struct Case {
        const char* where;
        glm::vec3 point;
        bool found;
    };
    // The edge case lies at x -2, exactly where the west slab ends. The point level with the
    // ground in the void is 2 units from either slab, beyond the search distance of 1.
    const Case cases[] = {
        {"just above the ground", {-10, 0.5f, 0}, true},
        {"just off the edge", {-2.0f, 0, 3}, true},
        {"5 units above the void", {0, 5, 0}, false},
        {"in the void, level with the ground", {0, 0, 3}, false},
        {"5 units above the ground", {-10, 5, 0}, false},
    };
    for (const Case& c : cases) {
        const auto hit = nav.samplePosition(c.point, 1);
        EXPECT_EQ(hit.has_value(), c.found) << c.where;
        if (hit) {
            EXPECT_NEAR(hit->y, 0, 0.3f) << c.where;
            EXPECT_LE(glm::distance(*hit, c.point), 1.0f) << c.where;
        }
    }
}

TEST_F(Navigation, AgentCrossesTheMapAroundTheWallAndArrives) {
    GameObject& walker = world.createObject("walker");
    walker.transform().setPosition({-15, 0, 5});
    auto& agent = walker.addComponent<NavMeshAgent>();
    agent.speed = 5;
    ASSERT_TRUE(agent.isOnNavMesh());
    const glm::vec3 goal(15, 0, 2);
    ASSERT_TRUE(agent.setDestination(goal));
    // More than three points means a start, a goal and at least two corners between them.
    EXPECT_GT(nav.findPath(walker.transform().position(), goal).size(), 3u) << "over the bridge and round the wall";
    world.frame(1.0 / 30);
    const float start = agent.remainingDistance();
    // The straight line is already about 30.1 units long, so the way round must be longer than 30.
    EXPECT_GT(start, 30);
    // At most 900 frames, or 30 seconds. The route is roughly 39 units, about 8 seconds at speed
    // 5, so an agent that never arrives ends the loop instead of hanging the test.
    for (int i = 0; i < 30 * 30 && agent.remainingDistance() >= 0.5f; ++i) world.frame(1.0 / 30);
    EXPECT_LT(agent.remainingDistance(), 1);
    EXPECT_LT(glm::distance(walker.transform().position(), goal), 1.0f);

    EXPECT_FALSE(agent.setDestination({0, 0, 5})) << "no mesh over the void";
    agent.setStopped(true);
    for (int i = 0; i < 30; ++i) world.frame(1.0 / 30);  // it slows down as it would on its own
    // A stopped agent still accepts a destination. At speed 5 it could cover up to 5 units in the
    // second that follows, well over the 0.5 allowed.
    ASSERT_TRUE(agent.setDestination({-15, 0, 5}));
    const glm::vec3 before = walker.transform().position();
    for (int i = 0; i < 30; ++i) world.frame(1.0 / 30);
    EXPECT_LT(glm::distance(walker.transform().position(), before), 0.5f) << "a stopped agent stays";
}

TEST_F(Navigation, DisabledAgentStaysAndPausedTimeMovesNobody) {
    GameObject& walker = world.createObject("walker");
    walker.transform().setPosition({-15, 0, 5});
    auto& agent = walker.addComponent<NavMeshAgent>();
    agent.setDestination({-5, 0, 5});
    world.time().timeScale = 0;
    for (int i = 0; i < 10; ++i) world.frame(1.0 / 30);
    EXPECT_NEAR(walker.transform().position().x, -15, 0.3f);
    world.time().timeScale = 1;
    // No frame has run since time was switched back on, so the agent is still at its start when it
    // is disabled.
    agent.setEnabled(false);
    for (int i = 0; i < 10; ++i) world.frame(1.0 / 30);
    EXPECT_NEAR(walker.transform().position().x, -15, 0.3f);
    EXPECT_FALSE(agent.isOnNavMesh());
}

TEST(NavigationCache, ReloadReadsTheCachedMeshAndChangedGeometryBuildsAgain) {
    const std::string folder = ::testing::TempDir() + "/navcache";
    // Clears what an earlier run may have left, since a cached mesh would make the first build
    // look like a reload.
    std::filesystem::remove_all(folder);
    int polygons = 0;
    {
        // The inner scope ends this world before the next is made, so the cache folder is what
        // carries the mesh from one to the other.
        World world;
        auto& nav = world.addService<NavMesh>(world);
        nav.setCacheFolder(folder);
        buildSmallMap(world);
        ASSERT_TRUE(nav.build());
        EXPECT_FALSE(nav.lastBuildFromCache());
        polygons = nav.polygonCount();
    }
    World world;
    auto& nav = world.addService<NavMesh>(world);
    nav.setCacheFolder(folder);
    buildSmallMap(world);
    ASSERT_TRUE(nav.build());
    EXPECT_TRUE(nav.lastBuildFromCache());
    EXPECT_EQ(nav.polygonCount(), polygons);
    EXPECT_TRUE(nav.samplePosition({-10, 0.5f, 0}, 1));

    // The same world and folder, but moved geometry must not be answered with the mesh stored for
    // the old wall position.
    world.find("wall")->transform().setPosition({11, 1, 3});
    ASSERT_TRUE(nav.build());
    EXPECT_FALSE(nav.lastBuildFromCache());

    // Opening an ofstream truncates the file, so the cached meshes are replaced by plain text,
    // including the one for the wall's new position.
    for (const auto& file : std::filesystem::directory_iterator(folder)) std::ofstream(file.path()) << "damaged";
    ASSERT_TRUE(nav.build()) << "a damaged cache file is built again";
    EXPECT_FALSE(nav.lastBuildFromCache());
    std::filesystem::remove_all(folder);
}

// A level that follows another in the same run: its agents come alive before its own mesh is built,
// and must neither be put on the mesh of the level that is gone nor miss their place on the new one.
TEST(NavigationBuild, AgentsOfALevelActivatedAfterAnotherFindTheirOwnMesh) {
    World world;
    NavMesh& nav = world.addService<NavMesh>(world);
    // The root stays inactive until the whole level is in place. The walker is created ahead of
    // the ground and the builder, so that it comes alive before its mesh. The written return type
    // matters: without it the lambda would try to return a copy of the object.
    const auto level = [&](const char* name, float x, bool withWalker) -> GameObject& {
        GameObject& root = world.createObject(name, nullptr, false);
        if (withWalker) {
            GameObject& walker = world.createObject("walker", &root.transform());
            walker.transform().setPosition({x - 5, 0, 0});
            walker.addComponent<NavMeshAgent>().speed = 5;
        }
        GameObject& ground = world.createObject("ground", &root.transform());
        ground.transform().setPosition({x, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {20, 1, 20};
        world.createObject("navigation", &root.transform()).addComponent<NavMeshBuilder>();
        return root;
    };
    GameObject& first = level("first", 0, false);
    first.setActive(true);
    world.frame(1.0 / 30);
    ASSERT_TRUE(nav.isBuilt());
    world.destroy(first);
    world.frame(1.0 / 30);
    EXPECT_FALSE(nav.isBuilt()) << "the mesh went with the level that built it";

    // This ground spans x 50 to 70, far from the first level's -10 to 10, so a place on the old
    // mesh could not pass for one on the new.
    GameObject& second = level("second", 60, true);
    second.setActive(true);
    world.frame(1.0 / 30);
    EXPECT_FALSE(world.log().contains("is not near the navigation mesh"));
    auto& agent = *second.getComponentInChildren<NavMeshAgent>();
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.setDestination({65, 0, 5}));
    // From x 55 the goal is about 11.2 units away, a little over 2 seconds at speed 5, and 5
    // seconds are given.
    for (int i = 0; i < 30 * 5; ++i) world.frame(1.0 / 30);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(65, 0, 5)), 1.0f);
}

TEST(NavigationBuild, NothingToWalkOnIsAnErrorAndQueriesStayEmpty) {
    World world;
    auto& nav = world.addService<NavMesh>(world);
    EXPECT_FALSE(nav.build());
    EXPECT_TRUE(world.log().contains("navigation mesh not built: no static colliders"));
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 1));
    EXPECT_TRUE(nav.findPath({0, 0, 0}, {1, 0, 0}).empty());
    GameObject& walker = world.createObject("walker");
    auto& agent = walker.addComponent<NavMeshAgent>();
    // True means the destination was accepted for later. With a mesh built, a point away from it
    // is refused instead.
    EXPECT_TRUE(agent.setDestination({5, 0, 0})) << "kept until a mesh exists";
    EXPECT_EQ(agent.remainingDistance(), 0);
    // Nothing is checked after this; a frame with a waiting agent and no mesh simply has to run
    // through.
    world.frame(0.1);
}

}  // namespace
}  // namespace quarn
