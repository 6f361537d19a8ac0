// The UI as the renderer draws it offscreen: colours where the rectangles are, sprites the right way
// up, glyphs from the atlas. Skipped when no OpenGL context can be made.
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace quarn::testing {
namespace {

// Draws one small canvas into an offscreen OpenGL window and reads pixels back to check that
// drawing agrees with layout. SetUp adds the window, the UI and the renderer in that order, and a
// single world frame then lays out and draws. Layout, vertices and pixel reads share coordinates
// with y running upwards, so a layout position can be used directly as a pixel position.
constexpr glm::ivec2 kScreen{320, 240};

// Services are held by pointer because they are added in SetUp, after the members are built, and a
// failed window leaves the rest unset.
class UiRender : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            world.addService<Window>(WindowSettings::offscreenOf(kScreen));
        } catch (const WindowError& e) {
            // Skipping here, in SetUp, returns at once and keeps the test body from running with
            // null pointers.
            GTEST_SKIP() << "no OpenGL 3.3 context can be made on this machine: " << e.what();
        }
        ui = &world.addService<UiSystem>(world);  // before the renderer: it draws what the UI laid out
        ui->setScreenSize(kScreen);
        renderer = &world.addService<Renderer>(world, RenderBackend::OpenGL, kScreen);
        // An opaque blue background marks the pixels that nothing was drawn on.
        world.createObject("Camera").addComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        GameObject& root = world.createObject("Canvas");
        // A reference resolution equal to the screen makes the canvas scale 1, so units are
        // pixels.
        root.addComponent<Canvas>().referenceResolution = glm::vec2(kScreen);
        canvas = &root;
    }

    // The position is the bottom-left corner on the canvas. An empty sprite name gives a rectangle
    // of plain colour.
    Image& image(glm::vec2 at, glm::vec2 size, const std::string& sprite, Color color) {
        GameObject& o = world.createObject(sprite, &canvas->transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = at, rt.sizeDelta = size;
        auto& i = o.addComponent<Image>();
        i.sprite = sprite, i.color = color;
        return i;
    }

    static glm::ivec3 rgb(glm::u8vec4 p) { return {p.x, p.y, p.z}; }

    World world;
    UiSystem* ui = nullptr;
    Renderer* renderer = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiRender, ImagesSpritesAndGlyphsLandWhereTheyWereLaidOut) {
    image({20, 20}, {100, 100}, "", {1, 0, 0, 1});
    image({170, 60}, {128, 128}, "lock", {1, 1, 1, 1});  // body below, shackle above
    GameObject& label = world.createObject("Label", &canvas->transform());
    auto& rt = label.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {20, 140}, rt.sizeDelta = {120, 90};
    auto& text = label.addComponent<Text>();
    text.text = "\xe2\x96\x88";  // a full block: one solid glyph
    text.fontSize = 60;
    text.color = {0, 1, 0, 1};

    world.frame(1.0 / 60);
    const PixelImage frame = renderer->readPixels();
    ASSERT_EQ(frame.width, kScreen.x);
    EXPECT_EQ(rgb(frame.pixel(70, 70)), glm::ivec3(255, 0, 0));
    EXPECT_EQ(rgb(frame.pixel(5, 5)), glm::ivec3(0, 0, 255));
    EXPECT_EQ(rgb(frame.pixel(234, 108)), glm::ivec3(255, 255, 255)) << "the lock's body";
    EXPECT_EQ(rgb(frame.pixel(234, 140)), glm::ivec3(0, 0, 255)) << "inside the shackle";

    ASSERT_TRUE(ui->font().loaded()) << "the shipped font content/fonts/DejaVuSans.ttf cannot be read";
    const auto& vertices = ui->drawList().vertices;
    ASSERT_GE(vertices.size(), 4u);
    glm::vec2 centre{0};
    for (std::size_t i = vertices.size() - 4; i < vertices.size(); ++i) centre += glm::vec2(vertices[i].x, vertices[i].y) / 4.0f;
    EXPECT_EQ(rgb(frame.pixel(int(centre.x), int(centre.y))), glm::ivec3(0, 255, 0));
    EXPECT_EQ(ui->drawList().batches.size(), 1u) << "the whole canvas is one batch";
    // Drawn as two runs: the flat red square without the texture, then the lock and the glyph.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2);
}

}  // namespace
}  // namespace quarn::testing
