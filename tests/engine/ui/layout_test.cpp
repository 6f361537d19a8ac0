// Rectangles from anchors, pivots, sizes, the canvas scale and the Transform's scale and rotation.
#include "tests/engine/ui/ui_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace quarn::testing {
namespace {

// Sets anchors, pivots, sizes and canvas settings, calls ui.layout() and compares the resulting
// screen rectangles with values worked out by hand. Screen coordinates start at the bottom-left
// with y upward, and canvas units become pixels through the canvas scale. Changes to a rectangle,
// a canvas or the screen need a new layout() before the results are read.
class Layout : public UiFixture {};

// Compares corner and size separately, to a thousandth of a pixel, since scales and rotations
// leave small rounding errors.
void expectRect(const UiRect& actual, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3);
}

TEST_F(Layout, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 screenMin, screenSize;
    };
    // On 1280 x 720 the centred case starts at 640 - 100 = 540 and 360 - 50 = 310. The corner case
    // starts at 1280 - 10 - 100 = 1170 and 720 - 20 - 50 = 650. With stretched anchors sizeDelta
    // adds to the anchored span, so -40 gives a width of 1240.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310}, {200, 100}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650}, {100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {1240, 700}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30}, {1280, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = world.createObject(c.name, &canvasObject.transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = c.anchorMin, rt.anchorMax = c.anchorMax, rt.pivot = c.pivot;
        rt.anchoredPosition = c.position, rt.sizeDelta = c.sizeDelta;
        ui.layout();
        expectRect(rt.screenRect(), c.screenMin, c.screenSize);
        // The component and the UI system must report the same rectangle.
        expectRect(*ui.screenRect(o), c.screenMin, c.screenSize);
    }
}

TEST_F(Layout, CanvasScalesWithTheScreenMatchingWidthOrHeight) {
    struct Case {
        glm::ivec2 screen;
        float match, scale;
    };
    // Against 1280 x 720, a 1280 x 1440 screen has ratios 1 for width and 2 for height, and match
    // 0 or 1 picks one of them. For 640 x 1440 the ratios are 0.5 and 2, and halfway gives their
    // geometric mean, 1, not the average of 1.25.
    for (const Case& c : {Case{{2560, 1440}, 0.5f, 2}, Case{{1280, 1440}, 0, 1}, Case{{1280, 1440}, 1, 2},
                          Case{{640, 1440}, 0.5f, 1}}) {
        canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas->matchWidthOrHeight = c.match;
        ui.setScreenSize(c.screen);
        GameObject& o = element("Box", {10, 10}, {100, 50});
        ui.layout();
        EXPECT_NEAR(canvas->scaleFor(glm::vec2(c.screen)), c.scale, 1e-4);
        expectRect(o.getComponent<RectTransform>()->screenRect(), glm::vec2(10) * c.scale, glm::vec2(100, 50) * c.scale);
        // The canvas measures itself in its own units, so its size is the screen divided by the
        // scale.
        EXPECT_NEAR(canvas->size().x, float(c.screen.x) / c.scale, 1e-3);
        EXPECT_NEAR(canvas->size().y, float(c.screen.y) / c.scale, 1e-3);
        world.destroy(o);
        world.frame(1.0 / 60);
    }
}

// A phone's screen from 4:3 to 21:9: the reference rectangle always fits, so a control in a corner
// stays whole on screen, and the canvas grows along the longer side.
TEST_F(Layout, AnExpandingCanvasKeepsTheReferenceRectangleOnEveryAspectRatio) {
    struct Case {
        glm::ivec2 screen;
        float scale;
        glm::vec2 canvasSize;
    };
    // The smaller ratio wins. For 2400 x 1080 the ratios are 1.875 and 1.5, so the scale is 1.5
    // and the canvas 1600 x 720. For 2048 x 1536 the width decides with 1.6 and the canvas grows
    // to 960 high.
    for (const Case& c : {Case{{1280, 720}, 1, {1280, 720}}, Case{{2400, 1080}, 1.5f, {1600, 720}},
                          Case{{2048, 1536}, 1.6f, {1280, 960}}, Case{{2560, 1080}, 1.5f, {1706.667f, 720}}}) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << " x " << c.screen.y);
        canvas->scaleMode = CanvasScaleMode::Expand;
        ui.setScreenSize(c.screen);
        GameObject& corner = element("TopRight", {0, 0}, {100, 50});
        auto& rt = *corner.getComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
        ui.layout();
        EXPECT_NEAR(canvas->scaleFor(glm::vec2(c.screen)), c.scale, 1e-4);
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2);
        // At 2400 x 1080 the control is 150 x 75 pixels and starts at (2250, 1005), touching the
        // screen's top right corner.
        expectRect(rt.screenRect(), glm::vec2(c.screen) - glm::vec2(100, 50) * c.scale, glm::vec2(100, 50) * c.scale);
        world.destroy(corner);
        world.frame(1.0 / 60);
    }
}

// A notch's inset keeps the canvases out of it: the corner control moves in by the inset.
TEST_F(Layout, CanvasesLayOutInsideTheSafeArea) {
    canvas->scaleMode = CanvasScaleMode::Expand;
    ui.setScreenSize({2400, 1080});
    // Leaves 2200 x 1040 pixels from (120, 40). The width ratio is about 1.72 and the height ratio
    // about 1.44, so height sets the scale.
    ui.setSafeInsets({.left = 120, .right = 80, .top = 0, .bottom = 40});
    GameObject& first = element("BottomLeft", {0, 0}, {100, 50});
    GameObject& last = element("TopRight", {0, 0}, {100, 50});
    auto& topRight = *last.getComponent<RectTransform>();
    topRight.anchorMin = topRight.anchorMax = topRight.pivot = {1, 1};
    ui.layout();
    const float scale = 1040.0f / 720.0f;  // the safe height against the reference height
    EXPECT_NEAR(canvas->scaleFor(ui.safeArea().size), scale, 1e-4);
    expectRect(first.getComponent<RectTransform>()->screenRect(), {120, 40}, glm::vec2(100, 50) * scale);
    // The right inset pulls the edge in to x = 2320, while the top stays at 1080 because its inset
    // is 0.
    expectRect(topRight.screenRect(), glm::vec2(2400 - 80, 1080) - glm::vec2(100, 50) * scale, glm::vec2(100, 50) * scale);
}

TEST_F(Layout, ChildrenFollowTheirParentsScaleAndRotation) {
    GameObject& panel = element("Panel", {100, 100}, {200, 200});
    GameObject& child = element("Child", {0, 0}, {100, 100}, &panel);
    // Scaling and turning happen about the pivot, so the panel's corner at (100, 100) stays put in
    // both halves of the test.
    panel.getComponent<RectTransform>()->pivot = {0, 0};
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    ui.layout();
    expectRect(child.getComponent<RectTransform>()->screenRect(), {100, 100}, {50, 50});

    // Back to full size, so that the second half tests rotation alone.
    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    ui.layout();
    // Turned a quarter anticlockwise about the panel's pivot at (100, 100).
    expectRect(child.getComponent<RectTransform>()->screenRect(), {0, 100}, {100, 100});
}

TEST_F(Layout, ObjectsWithoutARectangleSpanTheirParent) {
    GameObject& panel = element("Panel", {100, 100}, {300, 200});
    GameObject& plain = world.createObject("Plain", &panel.transform());
    GameObject& child = element("Child", {10, 10}, {20, 20}, &plain);
    ui.layout();
    expectRect(*ui.screenRect(plain), {100, 100}, {300, 200});
    // The child's offset of 10 counts from the panel's corner, passed on through the plain object.
    expectRect(*ui.screenRect(child), {110, 110}, {20, 20});
    plain.setActive(false);
    // Deactivating a parent takes the child's rectangle away at once, without another layout().
    EXPECT_FALSE(ui.screenRect(child));
}

}  // namespace
}  // namespace quarn::testing
