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
