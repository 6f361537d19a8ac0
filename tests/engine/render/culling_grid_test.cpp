// The renderer's grid of still meshes: a still mesh is drawn wherever it was put, moved or made
// movable, and a view walks only the cells it reaches.
#include "engine/render/culling_grid.h"

#include "tests/engine/render/offscreen_fixture.h"

namespace quarn::testing {
namespace {

constexpr glm::vec3 kInView{0, 0, 5}, kFarAway{0, 0, -3000};

// Each case changes one mesh after a first frame, then counts what the next frame draws.
TEST_F(OffscreenTest, AStillMeshIsDrawnFromWhereverItWasLastPutOrMadeMovable) {
    struct Case {
        const char* what;
        glm::vec3 first;
        bool stillAfter;
        glm::vec3 then;
        bool switchedOffAndOn;
        int drawn;
    };
    const Case cases[] = {
        {"still in view", kInView, true, kInView, false, 1},
        {"still, moved into view", kFarAway, true, kInView, false, 1},
        {"still, moved out of view", kInView, true, kFarAway, false, 0},
        {"made movable, then moved into view", kFarAway, false, kInView, false, 1},
        {"switched off and on twice, then moved into view", kFarAway, true, kInView, true, 1},
    };
    for (const Case& c : cases) {
        MeshRenderer& mesh = addMesh("box", c.first, {1, 0, 0, 1});
        mesh.transform().setStatic(true);
        drawFrame();
        EXPECT_EQ(renderer->lastFrameStats().instances, c.first == kInView ? 1 : 0) << c.what;
        mesh.transform().setStatic(c.stillAfter);
        mesh.transform().setPosition(c.then);
        for (int i = 0; c.switchedOffAndOn && i < 2; ++i) mesh.setEnabled(false), mesh.setEnabled(true);
        drawFrame();
        EXPECT_EQ(renderer->lastFrameStats().instances, c.drawn) << c.what;
        world.destroy(mesh.gameObject());
        drawFrame();  // destroyed as this frame ends
        drawFrame();
        EXPECT_EQ(renderer->lastFrameStats().instances, 0) << c.what << ": gone once destroyed";
    }
}

TEST(CullingGrid, AViewWalksOnlyTheCellsItReaches) {
    World world;
    CullingGrid grid;
    const MeshLibrary& library = MeshLibrary::of(world);
    // One still box every 8 m along a 1 km line down +z, and one moving box.
    for (int i = 0; i < 125; ++i) {
        GameObject& o = world.createObject("Prop");
        o.transform().setPosition({0, 0, 8.0f * float(i)});
        o.transform().setStatic(true);
        grid.add(o.addComponent<MeshRenderer>(), library);
    }
    grid.add(world.createObject("Walker").addComponent<MeshRenderer>(), library);
    EXPECT_EQ(grid.stillCount(), 125u);
    EXPECT_EQ(grid.movingCount(), 1u);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 1, -1), glm::vec3(0, 1, 10), glm::vec3(0, 1, 0));
    std::array<glm::vec4, 6> planes;  // of a camera's view volume, 100 m deep
    const glm::mat4 m = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.1f, 100.0f) * view;
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    struct Case {
        float reach;
        int fewest, most;
    };
    for (const Case c : {Case{100, 14, 22}, Case{30, 4, 10}}) {
        int visited = 0;
        grid.visit(planes, {0, 1, -1}, c.reach, [&](MeshRenderer&) { ++visited; });
        EXPECT_GE(visited, c.fewest) << "reach " << c.reach;
        EXPECT_LE(visited, c.most) << "reach " << c.reach << ": cells beyond it are skipped whole";
    }
}

}  // namespace
}  // namespace quarn::testing
