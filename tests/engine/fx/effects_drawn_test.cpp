#include "tests/engine/render/offscreen_fixture.h"

#include "engine/fx/effects.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/zone_wall.h"

namespace quarn::testing {
namespace {

// Particles and lines reach the screen through the renderer's queue in the frame they are made.
TEST_F(OffscreenTest, ParticlesLinesAndTheZoneWallAreDrawnInTheirFrame) {
    Effects& effects = Effects::of(world);
    drawFrame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0);

    effects.spawn("explosion", {0, -1, 8});
    const PixelImage burst = drawFrame();
    EXPECT_GT(renderer->lastFrameStats().instances, 20);
    EXPECT_LE(renderer->lastFrameStats().drawCalls, 6) << "particles of one mesh and blend share draws";
    EXPECT_GT(burst.pixel(kScreen.x / 2, kScreen.y / 2).x, 200) << "the flash glows";
    for (int i = 0; i < 300; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(effects.liveParticles(), 0u);

    auto& line = world.createObject("Path").addComponent<LineRenderer>();
    line.points = {{-10, 0, 5}, {10, 0, 5}};
    line.width = 0.5f;
    line.color = {1, 1, 0, 1};
    const PixelImage lined = drawFrame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(rgbOf(lined.pixel(kScreen.x / 2, kScreen.y / 2)), glm::ivec3(255, 255, 0));
    EXPECT_EQ(rgbOf(lined.pixel(kScreen.x / 2, kScreen.y - 5)), rgbOf({0, 0, 255, 255}));
    line.gameObject().setActive(false);

    // From inside the ring the wall is seen: it adds its glow to the background.
    GameObject& zone = world.createObject("Zone");
    zone.transform().setPosition({0, -5, 0});
    zone.addComponent<ZoneWall>().radius = 20;
    const PixelImage walled = drawFrame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
    EXPECT_GT(walled.pixel(kScreen.x / 2, kScreen.y / 2).y, 20);
}

// A sprite is a soft round puff square to the view whichever way the camera looks: solid in the
// middle, nothing left in the corners of its square, and seen whole from the side as from the front.
TEST_F(OffscreenTest, ASpriteIsASoftRoundPuffThatFacesTheCamera) {
    Effects& effects = Effects::of(world);
    EmitterSettings puff;
    puff.sprite = true;
    puff.blend = Blend::Alpha;
    puff.burst = 1;
    puff.lifetime = {10, 10};
    puff.size = {4, 4};
    puff.colors = {Color{1, 0, 0, 1}};
    effects.define("test_puff", EffectDefinition{false, {puff}});
    struct Case {
        const char* view;
        glm::quat look;
        glm::vec3 at;
    };
    const glm::quat ahead(1, 0, 0, 0), right = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (const Case& c : {Case{"ahead", ahead, {0, 0, 8}}, Case{"to the side", right, {8, 0, 0}}}) {
        SCOPED_TRACE(c.view);
        camera->transform().setRotation(c.look);
        const EffectHandle shown = effects.spawn("test_puff", c.at);
        const PixelImage image = drawFrame();
        const glm::ivec2 middle = kScreen / 2;
        EXPECT_GT(image.pixel(middle.x, middle.y).x, 230) << "solid in the middle";
        const glm::u8vec4 halfway = image.pixel(middle.x + 13, middle.y);  // half the radius out
        EXPECT_GT(halfway.x, 100) << "still thick halfway out";
        EXPECT_LT(halfway.x, image.pixel(middle.x, middle.y).x) << "but thinner than the middle";
        EXPECT_EQ(rgbOf(image.pixel(middle.x + 22, middle.y + 22)), rgbOf({0, 0, 255, 255})) << "round: no corners";
        effects.stop(shown);
        for (int i = 0; i < 700; ++i) world.frame(1.0 / 60);
    }
}

// A capture taken after the next frame began, as the QA driver takes one, still shows the line.
TEST_F(OffscreenTest, ALineShowsInACaptureTakenBetweenFrames) {
    auto& line = world.createObject("Path").addComponent<LineRenderer>();
    line.points = {{-10, 0, 5}, {10, 0, 5}};
    line.width = 0.5f;
    line.color = {1, 1, 0, 1};
    world.frame(1.0 / 60.0);
    renderer->beginFrame();
    EXPECT_EQ(rgbOf(renderer->readPixels().pixel(kScreen.x / 2, kScreen.y / 2)), glm::ivec3(255, 255, 0));
}

}  // namespace
}  // namespace quarn::testing
