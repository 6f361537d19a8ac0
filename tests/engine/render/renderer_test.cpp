/*
 * Draws small scenes into an offscreen window and checks the pixels read back together with the
 * frame's draw call, instance and triangle counts. Most tests follow one path: place objects in
 * the fixture's world, run one frame, then sample the centre for the subject and a corner for the
 * clear colour. Pixel coordinates start at the bottom left, which matters for the UI and
 * screenshot tests. The last test uses a renderer without a backend, so it needs no GL context and
 * runs where the others skip.
 */
#include "tests/engine/render/offscreen_fixture.h"

#include "engine/render/directional_light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/draw_list.h"

#include <stb_image.h>

#include <cstdio>
#include <filesystem>

namespace quarn::testing {
namespace {

::testing::AssertionResult near(glm::ivec3 actual, glm::ivec3 expected, int tolerance) {
    // Works on signed ints, so a channel darker than expected gives a negative difference instead
    // of wrapping around as bytes would. Each channel must be within the tolerance by itself.
    const glm::ivec3 d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

// kBlue is the fixture's clear colour in bytes, so the two have to change together.
const glm::ivec3 kRed{255, 0, 0}, kBlue{0, 0, 255};

TEST_F(OffscreenTest, OneBoxShowsItsColourAtTheCentreAndTheClearColourInACorner) {
    auto& light = world.createObject("Sun").addComponent<DirectionalLight>();
    light.transform().setEulerAngles({0, 0, 0});  // shines along +z, onto the face the camera sees
    addMesh("box", {0, 0, 3}, {1, 0, 0, 1});
    const PixelImage image = drawFrame();
    ASSERT_EQ(image.width, kScreen.x);
    EXPECT_TRUE(near(rgbOf(image.pixel(kScreen.x / 2, kScreen.y / 2)), kRed, 2));
    EXPECT_TRUE(near(rgbOf(image.pixel(0, 0)), kBlue, 0));
    EXPECT_TRUE(near(rgbOf(image.pixel(kScreen.x - 1, kScreen.y - 1)), kBlue, 0));
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
}

// Faces wind the left-handed way: a ground plane is seen from above and culled from below.
TEST_F(OffscreenTest, APlaneIsVisibleFromAboveOnly) {
    addMesh("plane", {0, 0, 0}, {0, 1, 0, 1});
    struct Case { float height; float pitch; bool visible; };
    // Pitch 90 looks straight down and -90 straight up, so both cases aim at the plane from 5
    // units away. Only the winding decides whether green or the untouched clear colour appears.
    for (const Case c : {Case{5, 90, true}, Case{-5, -90, false}}) {
        camera->transform().setPosition({0, c.height, 0});
        camera->transform().setEulerAngles({c.pitch, 0, 0});
        const glm::ivec3 centre = rgbOf(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2));
        if (c.visible) EXPECT_GT(centre.y, 50) << "from height " << c.height;
        else EXPECT_TRUE(near(centre, kBlue, 0)) << "from height " << c.height;
    }
}

TEST_F(OffscreenTest, TheSideFacingTheLightIsLitAndTheOtherGetsAmbientOnly) {
    auto& settings = world.createObject("Look").addComponent<RenderSettings>();
    // A face turned away from the light keeps only this share of its colour: 0.25 × 255 is about
    // 64, the red expected at yaw 180.
    settings.ambientLight = {0.25f, 0.25f, 0.25f, 1};
    auto& light = world.createObject("Sun").addComponent<DirectionalLight>();
    addMesh("box", {0, 0, 3}, {1, 0, 0, 1});
    struct Case { float yaw; int red; };
    // yaw 0: the light shines along +z onto the face the camera sees; yaw 180: from behind the box.
    for (const Case c : {Case{0, 255}, Case{180, 64}}) {
        light.transform().setEulerAngles({0, c.yaw, 0});
        EXPECT_NEAR(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2).x, c.red, 2) << "light yaw " << c.yaw;
    }
}

TEST_F(OffscreenTest, FogHidesFarMeshesAndSparesNearOnes) {
    auto& settings = world.createObject("Look").addComponent<RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.5f, 0.5f, 0.5f, 1};
    settings.fogStartDistance = 10;
    settings.fogEndDistance = 40;
    // Full ambient light shows the box in its own colour without a sun, so fog is the only thing
    // that changes the pixel.
    settings.ambientLight = {1, 1, 1, 1};
    MeshRenderer& box = addMesh("box", {0, 0, 3}, {1, 0, 0, 1});
    // With the background equal to the fog colour, a mesh lost in fog looks the same drawn or
    // skipped, and the draw count tells which happened.
    camera->backgroundColor = settings.fogColor;
    // The face seen is half a metre nearer than the box's centre: at 25 it is 52% clear of fog.
    struct Case { float distance; glm::ivec3 colour; int drawCalls; };
    // At 25 the visible face is 24.5 away, so (40 - 24.5) / 30 = 0.52 of the box colour remains:
    // red is about 255 × 0.52 + 128 × 0.48 = 194, the other channels 128 × 0.48 = 62. At 60 the
    // whole box lies past the fog's end and is not drawn at all.
    for (const Case c : {Case{3, kRed, 1}, Case{25, {194, 62, 62}, 1}, Case{60, {128, 128, 128}, 0}}) {
        box.transform().setPosition({0, 0, c.distance});
        const PixelImage image = drawFrame();
        EXPECT_TRUE(near(rgbOf(image.pixel(kScreen.x / 2, kScreen.y / 2)), c.colour, 6)) << "at " << c.distance;
        EXPECT_EQ(renderer->lastFrameStats().drawCalls, c.drawCalls) << "at " << c.distance;
    }
}

TEST_F(OffscreenTest, MeshesOfOneKindShareADrawCallAndUnseenOnesCostNothing) {
    for (int i = 0; i < 50; ++i) addMesh("box", {float(i % 10) - 5, float(i / 10) - 2, 20}, {1, 0, 0, 1});
    for (int i = 0; i < 20; ++i) addMesh("sphere", {float(i) - 10, 3, 20}, {0, 1, 0, 1});
    addMesh("sphere", {0, 0, -20}, {0, 1, 0, 1});  // behind the camera
    addMesh("box", {0, 0, 20}, {1, 0, 0, 0.5f});   // blended: drawn in a group of its own
    drawFrame();
    // One call each for the opaque boxes, the spheres and the blended box. The instances are 50 +
    // 20 + 1 = 71; the sphere behind the camera is in neither count.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 3);
    EXPECT_EQ(renderer->lastFrameStats().instances, 71);
}

TEST_F(OffscreenTest, ATextureTintsItsMeshAndIsUploadedAgainWhenItsVersionChanges) {
    world.createObject("Look").addComponent<RenderSettings>().ambientLight = {1, 1, 1, 1};
    auto texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 255, 0, 255});
    // A white mesh leaves the texture's colour unchanged, so the pixel shows which texels the GPU
    // holds.
    MeshRenderer& box = addMesh("box", {0, 0, 3}, {1, 1, 1, 1});
    box.texture = texture;
    EXPECT_TRUE(near(rgbOf(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2)), glm::ivec3(0, 255, 0), 1));
    // Editing the pixels alone has no effect on the screen; the version is what tells the renderer
    // to upload them again.
    texture->rgba = {255, 0, 0, 255};
    EXPECT_TRUE(near(rgbOf(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2)), glm::ivec3(0, 255, 0), 1))
        << "same version, same pixels on the GPU";
    ++texture->version;
    EXPECT_TRUE(near(rgbOf(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2)), kRed, 1));
    // Leaves three bytes where a 1×1 RGBA texture needs four.
    texture->rgba.pop_back();
    ++texture->version;
    EXPECT_TRUE(near(rgbOf(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2)), glm::ivec3(255, 255, 255), 1))
        << "pixels that do not match the size draw white";
}

TEST_F(OffscreenTest, QualityLevelsCoarsenRoundMeshesAtOnce) {
    addMesh("sphere", {0, 0, 3}, {1, 0, 0, 1});
    std::vector<int> triangles;
    for (int level = 0; level < 3; ++level) {
        // Set before the frame is drawn, so the triangle count of that very frame must already
        // reflect the new level.
        renderer->setQualityLevel(level);
        EXPECT_EQ(renderer->qualityLevel(), level);
        const PixelImage image = drawFrame();
        EXPECT_EQ(image.width, kScreen.x) << "the frame keeps the screen size at every level";
        EXPECT_GT(image.pixel(kScreen.x / 2, kScreen.y / 2).x, 40);
        triangles.push_back(renderer->lastFrameStats().triangles);
    }
    EXPECT_LT(triangles[0], triangles[1]);
    EXPECT_LT(triangles[1], triangles[2]);
    // Levels outside 0 to 2 are clamped to the nearest end.
    renderer->setQualityLevel(99);
    EXPECT_EQ(renderer->qualityLevel(), 2);
    renderer->setQualityLevel(-1);
    EXPECT_EQ(renderer->qualityLevel(), 0);
}

TEST_F(OffscreenTest, AResizedScreenIsDrawnAtItsNewSize) {
    addMesh("box", {0, 0, 3}, {1, 0, 0, 1});
    renderer->setScreenSize({64, 48});
    const PixelImage image = drawFrame();
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    EXPECT_GT(image.pixel(32, 24).x, 40);
    EXPECT_TRUE(near(rgbOf(image.pixel(0, 0)), kBlue, 0));
}

TEST_F(OffscreenTest, CamerasDrawInDepthOrderIntoTheirRectangles) {
    auto& overlay = world.createObject("Overlay").addComponent<Camera>();
    overlay.depth = 1;
    // The right half of the screen, x from 80 to 159: pixel 150 lies inside it and pixel 10
    // outside.
    overlay.rect = {0.5f, 0, 0.5f, 1};
    overlay.backgroundColor = {1, 1, 0, 1};
    camera->depth = 0;
    const PixelImage image = drawFrame();
    EXPECT_TRUE(near(rgbOf(image.pixel(10, 60)), kBlue, 0));
    EXPECT_TRUE(near(rgbOf(image.pixel(150, 60)), glm::ivec3(255, 255, 0), 0));
    overlay.depth = -1;  // now drawn first, so the full-screen camera covers it
    EXPECT_TRUE(near(rgbOf(drawFrame().pixel(150, 60)), kBlue, 0));
}

// Builds one untextured rectangle as two triangles in a single batch of six indices starting at 0.
// Texture coordinates run from (0, 0) at the first corner to (1, 1) at the opposite one.
UiDrawList quad(glm::vec2 from, glm::vec2 to, glm::u8vec4 colour) {
    UiDrawList list;
    list.vertices = {{from.x, from.y, 0, 0, colour.x, colour.y, colour.z, colour.w},
                     {to.x, from.y, 1, 0, colour.x, colour.y, colour.z, colour.w},
                     {to.x, to.y, 1, 1, colour.x, colour.y, colour.z, colour.w},
                     {from.x, to.y, 0, 1, colour.x, colour.y, colour.z, colour.w}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.batches = {{nullptr, 0, 6}};
    return list;
}

TEST_F(OffscreenTest, TheUiDrawsOverTheSceneInPixelsFromTheBottomLeftBlended) {
    UiDrawList& ui = world.addService<UiDrawList>();
    // Assigns into the world's own list, so everything appended through this reference afterwards
    // is drawn as well.
    ui = quad({0, 0}, {40, 30}, {255, 0, 0, 128});
    auto texture = std::make_shared<UiTexture>();
    texture->id = 7;
    texture->width = texture->height = 1;
    texture->rgba = {0, 255, 0, 255};
    UiDrawList textured = quad({120, 90}, {160, 120}, {255, 255, 255, 255});
    textured.batches[0].texture = texture;
    for (auto& v : textured.vertices) ui.vertices.push_back(v);
    // The second quad's vertices follow the first four, so its index 0 becomes 4.
    for (auto i : textured.indices) ui.indices.push_back(i + 4);
    ui.batches.push_back({texture, 6, 6});
    // The two quads hold 12 indices, so a batch starting at 12 has nothing to draw. It must not
    // spoil the valid batches or add to the draw calls.
    ui.batches.push_back({nullptr, 12, 6});  // out of range: skipped
    const PixelImage image = drawFrame();
    // Alpha 128 is about half: red 255 × 0.5 gives 128 and the blue behind it keeps 127.
    EXPECT_TRUE(near(rgbOf(image.pixel(5, 5)), glm::ivec3(128, 0, 127), 2));
    EXPECT_TRUE(near(rgbOf(image.pixel(155, 115)), glm::ivec3(0, 255, 0), 0));
    EXPECT_TRUE(near(rgbOf(image.pixel(80, 60)), kBlue, 0));
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2);
}

TEST_F(OffscreenTest, AScreenshotIsAPngWithTheTopRowFirst) {
    // With y counted upwards, 90 to 120 is the top quarter of the screen. A file written without
    // flipping the rows would show this green at the bottom.
    world.addService<UiDrawList>() = quad({0, 90}, {40, 120}, {0, 255, 0, 255});  // top-left corner
    drawFrame();
    const std::string path = (std::filesystem::temp_directory_path() / "quarn_screenshot_test.png").string();
    ASSERT_TRUE(renderer->saveScreenshot(path));
    int width = 0, height = 0, channels = 0;
    // Asking for four channels fixes the stride at 4 bytes a pixel, whatever the file itself
    // stores.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, kScreen.x);
    EXPECT_EQ(height, kScreen.y);
    EXPECT_EQ(pixels[1], 255) << "top-left pixel is green";
    // The first pixel of the last row: 119 × 160 × 4 = 76160, plus 2 for its blue channel.
    EXPECT_EQ(pixels[(std::size_t(height - 1) * width) * 4 + 2], 255) << "bottom-left pixel is the clear blue";
    stbi_image_free(pixels);
    std::filesystem::remove(path);

    // A path that cannot be written returns false and leaves the path in the world's log.
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(world.log().contains("/nonexistent-folder/shot.png"));
}

TEST(RendererWithoutBackend, KeepsQualityAndRostersButDrawsNothing) {
    World world;
    auto& renderer = world.addService<Renderer>(world, RenderBackend::None);
    world.createObject("Camera").addComponent<Camera>();
    GameObject& box = world.createObject("Box");
    box.addComponent<MeshRenderer>();
    renderer.setQualityLevel(0);
    world.frame(1.0 / 60.0);
    EXPECT_EQ(renderer.qualityLevel(), 0);
    EXPECT_EQ(renderer.scene().meshes.members().size(), 1u);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 0);
    EXPECT_EQ(renderer.readPixels().width, 0);
    EXPECT_FALSE(renderer.saveScreenshot("never.png"));
    // Deactivating the object takes its renderer off the roster at once, with no further frame
    // needed.
    box.setActive(false);
    EXPECT_TRUE(renderer.scene().meshes.members().empty());
}

}  // namespace
}  // namespace quarn::testing
