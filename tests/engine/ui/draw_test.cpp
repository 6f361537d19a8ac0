// What the UI hands the renderer: one batch for a whole canvas, fills cut to their amount, glyphs
// of the font in the atlas, colours multiplied by the canvas groups, nothing for invisible graphics.
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

#include <cmath>

namespace quarn::testing {
namespace {

// Puts images, texts and buttons on the fixture's canvas, runs a frame and inspects the UiDrawList
// that the world then holds. The checks work on plain geometry: summed triangle area, the extremes
// of vertex positions, vertex counts and colour bytes, so no window or GPU is needed. The list
// belongs to the world and changes from frame to frame, so a test comparing two frames keeps a
// copy of the vertices or a number from the first. Tests that need glyphs assert that the font is
// loaded before they build anything.
class Draw : public UiFixture {
protected:
    // Runs a whole frame on each call, so changes made to components just before it show up in the
    // result. The reference is to the world's own list, not a snapshot.
    const UiDrawList& drawn() {
        world.frame(1.0 / 60);
        return *world.service<UiDrawList>();
    }
    // Total screen area covered by the drawn triangles.
    static float area(const UiDrawList& list) {
        // Half the absolute cross product of two edges is a triangle's area, whichever way it
        // winds. Overlapping triangles count twice, so this suits a scene with a single image. An
        // empty list gives 0.
        float sum = 0;
        for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const UiVertex& a = list.vertices[list.indices[i]];
            const UiVertex& b = list.vertices[list.indices[i + 1]];
            const UiVertex& c = list.vertices[list.indices[i + 2]];
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return sum;
    }
    bool fontMissing() { return !ui.font().loaded(); }
};

TEST_F(Draw, AWholeCanvasOfImagesAndTextsIsOneBatch) {
    ASSERT_FALSE(fontMissing()) << "the shipped font content/fonts/DejaVuSans.ttf cannot be read";
    for (int i = 0; i < 20; ++i) {
        // Panels start at x = 0, 60, ... 1140 and are 50 wide, so they stay apart and inside the
        // 1280 wide canvas.
        GameObject& panel = element("Panel", {float(i) * 60, 100}, {50, 50});
        // Alternating two sprites, with text in between, would split the batch if sprites and
        // glyphs came from different textures.
        panel.addComponent<Image>().sprite = i % 2 ? "panel" : "star";
        GameObject& label = element("Label", {0, 0}, {50, 50}, &panel);
        label.addComponent<Text>().text = "Go " + std::to_string(i);
    }
    const UiDrawList& list = drawn();
    ASSERT_EQ(list.batches.size(), 1u);
    // The one batch has to cover the whole index list, leaving no triangles outside it.
    EXPECT_EQ(list.batches[0].indexCount, list.indices.size());
    EXPECT_EQ(list.batches[0].texture, ui.atlas().texture());
    // The floor is 80 + 240 = 320 vertices: a quad per panel, and three visible glyphs for a label
    // such as "Go 0". Labels from 10 on have a fourth glyph.
    EXPECT_GT(list.vertices.size(), 20u * 4 + 20u * 3 * 4);  // panels sliced, labels with glyphs
}

TEST_F(Draw, FillAmountCutsTheImageToItsShare) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    // Both ends of the range are here: amount 1 must cover the full 10000 square pixels and amount
    // 0 must cover none.
    for (const Case& c : {Case{FillMethod::Horizontal, 0, 0.3f}, Case{FillMethod::Horizontal, 1, 0.3f},
                          Case{FillMethod::Vertical, 1, 0.75f}, Case{FillMethod::Radial360, 0, 0.125f},
                          Case{FillMethod::Radial360, 2, 0.625f}, Case{FillMethod::Radial360, 3, 1.0f},
                          Case{FillMethod::Horizontal, 0, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        // A square: a radial sweep covers its share of the area at every eighth of a turn.
        GameObject& bar = element("Bar", {100, 100}, {100, 100});
        auto& image = bar.addComponent<Image>();
        image.fillMethod = c.method, image.fillOrigin = c.origin, image.fillAmount = c.amount;
        // For an eighth of a turn the sweep from the middle of an edge to a corner is a triangle
        // with legs of 50 and 50, so 1250, which is 0.125 of 10000.
        EXPECT_NEAR(area(drawn()), 100 * 100 * c.amount, 1);
        // The bar has to go before the next case, because area() sums everything on the canvas.
        world.destroy(bar);
        world.frame(1.0 / 60);
    }
}

TEST_F(Draw, FillsStartAtTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float expectedMinX, expectedMaxX;  // of the drawn vertices, for a 200-wide bar at x = 100
    };
    // A quarter of the 200 wide bar is 50, hence 100 to 150 from the left and 250 to 300 from the
    // right. Half a turn from the bottom stays on one side of the centre line at x = 200, and the
    // direction decides which.
    const Case cases[] = {
        {"left", FillMethod::Horizontal, 0, true, 100, 150},
        {"right", FillMethod::Horizontal, 1, true, 250, 300},
        {"radial from the bottom, clockwise: the left half", FillMethod::Radial360, 0, true, 100, 200},
        {"radial from the bottom, anticlockwise: the right half", FillMethod::Radial360, 0, false, 200, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& bar = element("Bar", {100, 100}, {200, 100});
        auto& image = bar.addComponent<Image>();
        image.fillMethod = c.method, image.fillOrigin = c.origin, image.fillClockwise = c.clockwise;
        image.fillAmount = c.method == FillMethod::Horizontal ? 0.25f : 0.5f;
        // Starting values far outside the screen make both checks fail if nothing is drawn.
        float minX = 1e9f, maxX = -1e9f;
        for (const UiVertex& v : drawn().vertices) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        EXPECT_NEAR(minX, c.expectedMinX, 1e-3);
        EXPECT_NEAR(maxX, c.expectedMaxX, 1e-3);
        world.destroy(bar);
        world.frame(1.0 / 60);
    }
}

TEST_F(Draw, ColourIsMultipliedByTheGroupsAlphaAndAFadedOutGroupDrawsNothing) {
    GameObject& group = world.createObject("Group", &canvasObject.transform());
    auto& canvasGroup = group.addComponent<CanvasGroup>();
    canvasGroup.alpha = 0.5f;
    GameObject& box = element("Box", {0, 0}, {10, 10}, &group);
    // The image's own alpha of 0.5 times the group's 0.5 is 0.25, and 0.25 * 255 = 63.75 rounds to
    // the 64 expected below. The group's alpha leaves red at 255.
    box.addComponent<Image>().color = {1, 0, 0, 0.5f};
    const UiDrawList& list = drawn();
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(list.vertices[0].r, 255);
    EXPECT_EQ(list.vertices[0].g, 0);
    EXPECT_EQ(list.vertices[0].a, 64);
    canvasGroup.alpha = 0;
    // A group at alpha 0 must add no vertices at all, rather than fully transparent ones.
    EXPECT_TRUE(drawn().vertices.empty());
}

TEST_F(Draw, AnInvisibleTouchZoneDrawsNothingYetTakesTheTap) {
    int presses = 0;
    Button& zone = button("Zone", {0, 0}, {640, 720}, presses);
    // Zero alpha on the image itself removes it from drawing but not from hit testing. A
    // CanvasGroup at alpha 0 differs: it lets the touch through to what lies behind.
    zone.gameObject().getComponent<Image>()->color = {1, 1, 1, 0};
    EXPECT_TRUE(drawn().vertices.empty());
    tap({100, 100});
    EXPECT_EQ(presses, 1);
}

TEST_F(Draw, TextIsAlignedInsideItsRectangle) {
    ASSERT_FALSE(fontMissing()) << "the shipped font content/fonts/DejaVuSans.ttf cannot be read";
    GameObject& label = element("Label", {100, 100}, {400, 100});
    auto& text = label.addComponent<Text>();
    text.text = "HUD";
    text.fontSize = 30;
    // Draws a new frame on each call and returns the box around the vertices, so it reflects the
    // alignment set just before.
    auto bounds = [&] {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const UiVertex& v : drawn().vertices) lo = glm::min(lo, {v.x, v.y}), hi = glm::max(hi, {v.x, v.y});
        return UiRect{lo, hi - lo};
    };
    text.alignment = TextAnchor::UpperLeft;
    const UiRect upperLeft = bounds();
    // The rectangle spans x 100 to 500 and y 100 to 200. A few pixels of slack allow for the space
    // a glyph keeps at its sides.
    EXPECT_NEAR(upperLeft.min.x, 100, 4);
    // With y growing upward, text at the top has its highest vertex just under 200.
    EXPECT_GT(upperLeft.max().y, 180);
    EXPECT_LE(upperLeft.max().y, 200);
    text.alignment = TextAnchor::MiddleCenter;
    const UiRect centred = bounds();
    EXPECT_NEAR(centred.center().x, 300, 3);
    // The vertical slack is wider because capitals have no descenders, so their middle need not be
    // the middle of the line.
    EXPECT_NEAR(centred.center().y, 150, 6);
    text.alignment = TextAnchor::LowerRight;
    EXPECT_NEAR(bounds().max().x, 500, 4);
}

TEST_F(Draw, AShadowedTextDrawsADarkCopyBehindItselfOffsetDownAndRight) {
    ASSERT_FALSE(fontMissing()) << "the shipped font content/fonts/DejaVuSans.ttf cannot be read";
    GameObject& label = element("Label", {100, 100}, {400, 100});
    auto& text = label.addComponent<Text>();
    text.text = "Liam";
    text.fontSize = 30;
    // Copied by value, because the next drawn() call changes the list it came from.
    const std::vector<UiVertex> plain = drawn().vertices;
    text.shadow = Color{0, 0, 0, 0.75f};
    const std::vector<UiVertex> shadowed = drawn().vertices;
    ASSERT_EQ(shadowed.size(), plain.size() * 2);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The first half of the vertices is the shadow and the second half the text, in the same
        // glyph order, so index i pairs a shadow corner with its glyph corner. Coming first puts
        // the shadow underneath.
        const UiVertex& shade = shadowed[i];
        const UiVertex& glyph = shadowed[plain.size() + i];
        EXPECT_EQ(glyph.x, plain[i].x);
        EXPECT_EQ(glyph.r, plain[i].r) << "the text keeps its own colour";
        EXPECT_GT(shade.x, glyph.x) << "the shadow is drawn first, to the right";
        EXPECT_LT(shade.y, glyph.y) << "and below (y grows upward)";
        EXPECT_EQ(shade.r, 0);
        // 0.75 * 255 = 191.25.
        EXPECT_NEAR(shade.a, 191, 1);
    }
}

TEST_F(Draw, LongTextWrapsOntoMoreLinesInANarrowRectangle) {
    ASSERT_FALSE(fontMissing()) << "the shipped font content/fonts/DejaVuSans.ttf cannot be read";
    GameObject& label = element("Label", {0, 0}, {1000, 400});
    auto& text = label.addComponent<Text>();
    text.text = "the quick brown fox jumps over the lazy dog";
    // Measures from the lowest to the highest vertex, so it grows with the number of lines.
    auto height = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const UiVertex& v : drawn().vertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
        return hi - lo;
    };
    const float oneLine = height();
    // Only the width changes, and the next frame has to lay the text out again from it.
    label.getComponent<RectTransform>()->sizeDelta.x = 80;
    EXPECT_GT(height(), oneLine * 3);
    // Overflow ignores the rectangle's width, so the text returns to one line though the box is
    // still 80 wide.
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_NEAR(height(), oneLine, 1);
}

TEST_F(Draw, AShrinkingTextFitsItsBoxDownToItsSmallestSize) {
    ASSERT_FALSE(fontMissing()) << "the shipped font content/fonts/DejaVuSans.ttf cannot be read";
    GameObject& label = element("Label", {100, 100}, {84, 50});
    auto& text = label.addComponent<Text>();
    text.fontSize = 34;
    text.alignment = TextAnchor::MiddleCenter;
    auto width = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const UiVertex& v : drawn().vertices) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
        return hi - lo;
    };
    text.text = "100";
    const float fitting = width();
    // A minimum size permits shrinking but must not cause it when the text already fits.
    text.minFontSize = 16;
    EXPECT_NEAR(width(), fitting, 0.5f) << "a text that fits keeps its size";
    struct Case {
        const char* figure;
        int smallest;
        bool fits;
    };
    // The same six digits appear twice: with a minimum of 16 they can shrink into the box, with 33
    // they reach the limit while still too wide.
    for (const Case& c : {Case{"10000", 16, true}, Case{"100000", 16, true}, Case{"100000", 33, false}}) {
        text.text = c.figure;
        // Zero turns shrinking off, which gives the width at the full size of 34. It also clears
        // the minimum left by the previous case.
        text.minFontSize = 0;
        const float overflowing = width();
        EXPECT_GT(overflowing, 84) << c.figure << " runs out of its box at its own size";
        text.minFontSize = c.smallest;
        const float shrunk = width();
        if (c.fits) {
            EXPECT_LE(shrunk, 84) << c.figure;
            // The lower bound, 67.2 of 84 pixels, catches a text made much smaller than the box
            // requires.
            EXPECT_GT(shrunk, 84 * 0.8f) << c.figure << " shrinks no more than it must";
        } else {
            EXPECT_GT(shrunk, 84) << c.figure << " stops shrinking at its smallest size";
            // Width goes roughly with font size, so stopping at 33 leaves about 33/34 of the full
            // width.
            EXPECT_NEAR(shrunk, overflowing * 33 / 34, 3) << c.figure;
        }
    }
}

TEST_F(Draw, AFullAtlasStartsItsGlyphsAfreshAndStillDrawsTheFrame) {
    ASSERT_FALSE(fontMissing()) << "the shipped font content/fonts/DejaVuSans.ttf cannot be read";
    GameObject& label = element("Label", {0, 0}, {1280, 720});
    auto& text = label.addComponent<Text>();
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    for (char c = 'A'; c <= 'z'; ++c) text.text += c;  // 58 large glyphs: most of the atlas
    text.fontSize = 150;
    const std::size_t vertices = drawn().vertices.size();
    // Read after the first draw, so the comparison below counts only the restart caused by the new
    // size.
    const auto generation = ui.atlas().generation();
    text.fontSize = 149;  // as many glyphs again, at a new size: they cannot fit beside the old ones
    // An equal vertex count shows that no glyph was lost in the very frame that restarted the
    // atlas.
    EXPECT_EQ(drawn().vertices.size(), vertices);
    EXPECT_EQ(ui.atlas().generation(), generation + 1);
    EXPECT_FALSE(world.log().contains("cannot hold"));
}

TEST_F(Draw, ControlCharactersInATextDrawNothing) {
    ASSERT_FALSE(fontMissing()) << "the shipped font content/fonts/DejaVuSans.ttf cannot be read";
    GameObject& label = element("Label", {0, 0}, {400, 100});
    auto& text = label.addComponent<Text>();
    text.text = "ab";
    const std::size_t plain = drawn().vertices.size();
    // The tab may move the b, so only the number of vertices is compared, not their positions.
    text.text = "a\tb\r";
    EXPECT_EQ(drawn().vertices.size(), plain);
}

TEST_F(Draw, AnUnknownSpriteIsDrawnWhiteWithOneWarning) {
    GameObject& box = element("Box", {0, 0}, {10, 10});
    box.addComponent<Image>().sprite = "no-such-sprite";
    // Two frames look up the missing sprite before the log is read, so a warning repeated per
    // frame would be counted twice.
    drawn();
    drawn();
    int warnings = 0;
    for (const auto& line : world.log().lines()) warnings += line.find("no-such-sprite") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // Four vertices are one plain quad: the box is still drawn, not skipped.
    EXPECT_EQ(drawn().vertices.size(), 4u);
}

}  // namespace
}  // namespace quarn::testing
