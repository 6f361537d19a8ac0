#include "tests/engine/render/offscreen_fixture.h"

#include "engine/render/directional_light.h"
#include "engine/render/render_settings.h"

namespace quarn::testing {
namespace {

int differenceOf(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

// A grey opaque wall at 6 m, something in front of it at 3 m; the sun shines from behind the camera
// at a quarter of full light, ambient a quarter too, so lit and unlit surfaces differ.
TEST_F(OffscreenTest, MaterialsBlendLightAndGlowAsTheySay) {
    auto& settings = world.createObject("Look").addComponent<RenderSettings>();
    settings.ambientLight = {0.25f, 0.25f, 0.25f, 1};
    world.createObject("Sun").addComponent<DirectionalLight>().intensity = 0.25f;
    MeshRenderer& wall = addMesh("box", {0, 0, 6}, {0.8f, 0.8f, 0.8f, 1});
    wall.transform().setLocalScale({20, 20, 1});
    MeshRenderer& front = addMesh("box", {0, 0, 3}, {1, 0, 0, 1});
    struct Case {
        const char* what;
        Material material;
        glm::ivec3 centre;
    };
    const Color red{1, 0, 0, 1};
    const Case cases[] = {
        {"opaque, lit by half light", {red, Blend::Opaque, false, {0, 0, 0, 1}}, {128, 0, 0}},
        {"unlit keeps its own colour", {red, Blend::Opaque, true, {0, 0, 0, 1}}, {255, 0, 0}},
        {"emissive adds after light", {red, Blend::Opaque, false, {0, 0, 0.5f, 1}}, {128, 0, 128}},
        {"alpha mixes over the wall", {red.withAlpha(0.5f), Blend::Alpha, true, {0, 0, 0, 1}}, {179, 51, 51}},
        {"an opaque blend with alpha below 1 mixes", {red.withAlpha(0.5f), Blend::Opaque, true, {0, 0, 0, 1}}, {179, 51, 51}},
        {"additive adds to the wall", {red.withAlpha(1), Blend::Additive, true, {0, 0, 0, 1}}, {255, 102, 102}},
    };
    for (const Case& c : cases) {
        front.setMaterial(c.material);
        const glm::ivec3 centre = rgbOf(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2));
        EXPECT_LE(differenceOf(centre, c.centre), 3) << c.what << ": got " << centre.x << ", " << centre.y << ", " << centre.z;
    }
}

// Blended surfaces go back to front whatever order they were made in: the nearer one ends on top.
TEST_F(OffscreenTest, BlendedMeshesMixFarthestFirst) {
    MeshRenderer& wall = addMesh("box", {0, 0, 8}, {0, 0, 0, 1});
    wall.transform().setLocalScale({20, 20, 1});
    wall.unlit = true;
    const Material green{{0, 1, 0, 0.5f}, Blend::Alpha, true, {0, 0, 0, 1}};
    const Material red{{1, 0, 0, 0.5f}, Blend::Alpha, true, {0, 0, 0, 1}};
    MeshRenderer& near = addMesh("box", {0, 0, 3}, {});
    MeshRenderer& far = addMesh("sphere", {0, 0, 5}, {});
    near.setMaterial(red);
    far.setMaterial(green);
    // Red over (green over black): red 128, green 64.
    const glm::ivec3 centre = rgbOf(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2));
    EXPECT_LE(differenceOf(centre, {128, 64, 0}), 3) << centre.x << ", " << centre.y << ", " << centre.z;
    near.transform().setPosition({0, 0, 6});
    near.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    far.transform().setPosition({0, 0, 4});
    const glm::ivec3 swapped = rgbOf(drawFrame().pixel(kScreen.x / 2, kScreen.y / 2));
    EXPECT_LE(differenceOf(swapped, {64, 128, 0}), 3) << swapped.x << ", " << swapped.y << ", " << swapped.z;
}

// What lies outside the view costs no draw call: behind the camera, beside it, past the draw
// distance, or too small to cover a pixel.
TEST_F(OffscreenTest, MeshesOutsideTheViewAreNotDrawn) {
    renderer->setQualityLevel(1);
    const float drawDistance = renderer->quality().drawDistance;
    struct Case {
        const char* where;
        glm::vec3 position;
        float size;
        int drawCalls;
    };
    MeshRenderer& box = addMesh("box", {}, {1, 0, 0, 1});
    for (const Case c : {Case{"in front", {0, 0, 5}, 4, 1}, Case{"behind", {0, 0, -5}, 4, 0},
                         Case{"far left", {-40, 0, 5}, 4, 0},
                         Case{"just inside the draw distance", {0, 0, drawDistance - 4}, 4, 1},
                         Case{"past the draw distance", {0, 0, drawDistance + 4}, 4, 0},
                         Case{"behind but large enough to reach into view", {0, 0, -2}, 6, 1},
                         Case{"in front but smaller than a pixel", {0, 0, 20}, 0.02f, 0}}) {
        box.transform().setPosition(c.position);
        box.transform().setLocalScale(glm::vec3(c.size));
        drawFrame();
        EXPECT_EQ(renderer->lastFrameStats().drawCalls, c.drawCalls) << c.where;
    }
}

}  // namespace
}  // namespace quarn::testing
