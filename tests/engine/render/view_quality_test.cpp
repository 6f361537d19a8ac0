#include "tests/engine/render/offscreen_fixture.h"

#include "engine/render/blob_shadow.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_library.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_settings.h"

namespace quarn::testing {
namespace {

int channelGap(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

glm::ivec3 bytes(const Color& c) { return glm::ivec3(glm::round(glm::vec3(c.r, c.g, c.b) * 255.0f)); }

// A sky camera: the zenith colour high up, the horizon colour at the horizon and below it (where
// the fog colour takes the horizon's place while fog is on).
TEST_F(OffscreenTest, TheSkyFadesFromTheHorizonUpAndFollowsTheFogSwitch) {
    auto& settings = world.createObject("Look").addComponent<RenderSettings>();
    settings.skyColor = {0.1f, 0.2f, 0.9f, 1};
    settings.horizonColor = {0.9f, 0.9f, 0.8f, 1};
    settings.fogColor = {0.6f, 0.3f, 0.3f, 1};
    camera->clearFlags = CameraClear::Sky;
    camera->transform().setEulerAngles({-60, 0, 0});  // looking up: the top of the view is near the zenith
    struct Case {
        bool fog;
        float pitch;
        glm::ivec2 pixel;
        Color expected;
        int tolerance;
    };
    const Case cases[] = {
        {false, -60, {kScreen.x / 2, kScreen.y - 2}, settings.skyColor, 20},
        {false, 0, {kScreen.x / 2, kScreen.y / 2 + 1}, settings.horizonColor, 24},
        {false, 0, {kScreen.x / 2, 5}, settings.horizonColor, 1},
        {true, 0, {kScreen.x / 2, 5}, settings.fogColor, 1},
        {true, 0, {kScreen.x / 2, kScreen.y / 2 + 1}, settings.fogColor, 24},
    };
    for (const Case& c : cases) {
        settings.fog = c.fog;
        camera->transform().setEulerAngles({c.pitch, 0, 0});
        const glm::ivec3 seen = rgbOf(drawFrame().pixel(c.pixel.x, c.pixel.y));
        EXPECT_LE(channelGap(seen, bytes(c.expected)), c.tolerance)
            << "fog " << c.fog << " pitch " << c.pitch << " at " << c.pixel.y << ": " << seen.x << ", " << seen.y << ", " << seen.z;
    }
}

// Round meshes far away are drawn with fewer triangles than the same mesh up close.
TEST_F(OffscreenTest, FartherMeshesDrawCoarser) {
    MeshRenderer& ball = addMesh("sphere", {0, 0, 2}, {1, 0, 0, 1});
    std::vector<int> triangles;
    for (float distance : {2.0f, 6.0f, 25.0f}) {
        ball.transform().setPosition({0, 0, distance});
        drawFrame();
        ASSERT_EQ(renderer->lastFrameStats().drawCalls, 1) << distance;
        triangles.push_back(renderer->lastFrameStats().triangles);
    }
    for (std::size_t i = 1; i < triangles.size(); ++i) EXPECT_LT(triangles[i], triangles[i - 1]) << "step " << i;
}

// A long mesh made of small round shapes (a row of balls, as a wall of sandbags is) chooses its
// detail by the size of one ball: at a distance where the whole row would keep the finest level it
// draws coarser, and right beside the camera it draws as finely as the whole-size mesh.
TEST_F(OffscreenTest, RowsOfSmallRoundShapesChooseTheirDetailByTheShape) {
    MeshLibrary& library = MeshLibrary::of(world);
    const MeshId ball = library.find("sphere");
    std::vector<MeshData> levels(kMeshDetailLevels);
    for (int detail = 0; detail < kMeshDetailLevels; ++detail)
        for (int i = 0; i < 6; ++i) {
            const MeshData& one = library.data(ball, detail);
            const auto base = std::uint32_t(levels[detail].vertices.size());
            for (MeshVertex v : one.vertices) {
                v.position = v.position * 0.4f + glm::vec3(float(i) * 0.4f - 1.0f, 0, 0);
                levels[detail].vertices.push_back(v);
            }
            for (std::uint32_t index : one.indices) levels[detail].indices.push_back(base + index);
        }
    library.add("row by its balls", levels, 0.2f);
    library.add("row as a whole", levels);
    const auto trianglesAt = [&](const std::string& mesh, float distance) {
        MeshRenderer& row = addMesh(mesh, {0, 0, distance}, {1, 0, 0, 1});
        drawFrame();
        const int triangles = renderer->lastFrameStats().triangles;
        world.destroy(row.gameObject());
        world.frame(1.0 / 60);
        return triangles;
    };
    EXPECT_LT(trianglesAt("row by its balls", 8), trianglesAt("row as a whole", 8));
    EXPECT_EQ(trianglesAt("row by its balls", 1.2f), trianglesAt("row as a whole", 1.2f));
}

// While frames take too long the automatic scale draws the 3D view smaller (never below half the
// level's own), and gives the resolution back once frames are quick again; the frame read back
// keeps the screen's size throughout.
TEST_F(OffscreenTest, TheAutomaticScaleHoldsTheFrameRate) {
    renderer->setQualityLevel(1);
    ASSERT_TRUE(renderer->quality().automaticScale);
    const float full = renderer->quality().resolutionScale;
    addMesh("box", {0, 0, 3}, {1, 0, 0, 1});
    for (int i = 0; i < 9; ++i) world.frame(1.0 / 30);
    EXPECT_FLOAT_EQ(renderer->resolutionScale(), full) << "a few slow frames change nothing";
    world.frame(1.0 / 30);
    EXPECT_LT(renderer->resolutionScale(), full);
    for (int i = 0; i < 200; ++i) world.frame(1.0 / 20);
    EXPECT_NEAR(renderer->resolutionScale(), full * 0.5f, 1e-4f);
    const PixelImage small = renderer->readPixels();
    EXPECT_EQ(small.width, kScreen.x);
    EXPECT_GT(small.pixel(kScreen.x / 2, kScreen.y / 2).x, 40) << "the stretched view still shows the box";
    for (int i = 0; i < 2000; ++i) world.frame(1.0 / 120);
    EXPECT_FLOAT_EQ(renderer->resolutionScale(), full);
    renderer->setQualityLevel(2);
    for (int i = 0; i < 50; ++i) world.frame(1.0 / 20);
    EXPECT_FLOAT_EQ(renderer->resolutionScale(), renderer->quality().resolutionScale) << "the highest level holds its scale";
}

}  // namespace
}  // namespace quarn::testing

namespace quarn::testing {
namespace {

// The ground straight below a floating box, seen from above: the highest level darkens it with the
// sun's shadow map, the middle one with the body's blob shadow, and ground in the open stays lit.
TEST_F(OffscreenTest, ShadowsFitTheQualityLevel) {
    auto& settings = world.createObject("Look").addComponent<RenderSettings>();
    settings.ambientLight = {0.3f, 0.3f, 0.3f, 1};
    GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0});  // straight down
    sun.addComponent<DirectionalLight>();
    addMesh("plane", {0, 0, 0}, {1, 1, 1, 1}).transform().setLocalScale({4, 1, 4});
    // A small box floating high: from the camera straight above the origin, the ground right
    // under it is seen beside it. Its body's blob shadow lies on the ground below, where a body's
    // feet would be.
    addMesh("box", {3, 4, 0}, {1, 1, 1, 1}).transform().setLocalScale(glm::vec3(0.5f));
    GameObject& feet = world.createObject("Feet");
    feet.transform().setPosition({3, 0, 0});
    feet.addComponent<BlobShadow>().radius = 0.5f;
    camera->transform().setPosition({0, 12, 0});
    camera->transform().setEulerAngles({90, 0, 0});
    const glm::vec3 shadowSpot{3, 0, 0}, openSpot{-3, 0, 0};
    for (int level = 0; level < 3; ++level) {
        renderer->setQualityLevel(level);
        const PixelImage image = drawFrame();
        const glm::vec3 inShadow = camera->worldToScreenPoint(shadowSpot, kScreen);
        const glm::vec3 inOpen = camera->worldToScreenPoint(openSpot, kScreen);
        const int shadowed = image.pixel(int(inShadow.x), int(inShadow.y)).x;
        const int open = image.pixel(int(inOpen.x), int(inOpen.y)).x;
        EXPECT_GT(open, 240) << "level " << level;
        EXPECT_LT(shadowed, open - 40) << "level " << level << ": " << shadowed << " against " << open;
        EXPECT_EQ(renderer->lastFrameStats().instances, level == 2 ? 2 : 3) << "a blob only where there is no shadow map";
    }
}

}  // namespace
}  // namespace quarn::testing
